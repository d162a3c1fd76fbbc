-- Link database (data/slink/slink.dbc): the staging table catalogue, the file definitions and
-- the code tables. Column types are FoxPro declared types. Definition keys and code ids hold
-- a 17-digit key; catalogue keys hold a 36-character sequential id.

-- Staging table catalogue: one row per staging data table.
CREATE TABLE imptable (
    itableid   C(36) NOT NULL PRIMARY KEY,
    tname      C(100),
    tdesc      C(100),
    iorder     N(12,4),
    txtname    C(100),
    notes      M,
    hastable   L DEFAULT .F.,
    datacreate D
);

-- Fields of the staging tables: one row per column of a staging data table.
CREATE TABLE impfield (
    ifieldid  C(36) NOT NULL PRIMARY KEY,
    itableid  C(36),
    iorder    N(10,0),
    fname     C(100),
    ename     C(100),
    if_length N(6,2),
    if_dtype  C(17),
    edesc     C(254),
    notes     M
);

-- Import and export file definitions.
CREATE TABLE dlinkfile (
    dl_fileid  C(17) NOT NULL PRIMARY KEY,
    dl_table   C(100),
    dl_order   N(12,4),
    dl_dbc     C(10),
    dl_desc    C(100),
    dl_autoei  L,
    dl_direct  C(17),
    dl_type    C(17),
    dl_delim   C(17),
    dl_header  L,
    dl_start   N(10,0),
    -- A full file path: a Linux path may be 4,096 bytes, more than a C column holds.
    dllocation M,
    dl_notes   M,
    dl_object  C(10)
);

-- Record actions of an import file definition.
CREATE TABLE dltable (
    dt_recid   C(17) NOT NULL PRIMARY KEY,
    dt_fileid  C(17),
    delaction  C(1),
    findaction C(1),
    addaction  C(1),
    updaction  C(1)
);

-- Import settings (order-by list, unique-id element) of a record-actions row.
CREATE TABLE dlimport (
    dlimportid C(17) NOT NULL PRIMARY KEY,
    dltableid  C(17),
    uidfield   C(17),
    orderby    C(200)
);

-- Record-selection criteria of an import.
CREATE TABLE imprecsel (
    dlimportid C(17),
    imprecsid  C(17) NOT NULL PRIMARY KEY,
    fieldid    C(17),
    fldvalue   C(254),
    fldoperat  C(17)
);

-- Elements (fields, in order) of a file definition. de_field and tpfield are as wide as
-- impfield.ename (100, as the staging field editor takes it) and de_desc as impfield.edesc (254):
-- a new import file's elements are seeded with those values, and a value longer than its column
-- would fail the seeding.
CREATE TABLE dlelement (
    de_recid   C(17) NOT NULL PRIMARY KEY,
    de_fileid  C(17),
    de_order   N(10,0),
    de_soform  C(17),
    de_table   C(100),
    de_field   C(100),
    de_length  N(6,2),
    de_desc    C(254),
    de_dtype   C(17),
    de_usage   C(17),
    de_value   C(50),
    de_vtype   C(17),
    de_code    C(20),
    de_format  C(17),
    de_notes   M,
    isuniqueid L,
    isparentid L,
    tparent    C(100),
    tpfield    C(100),
    islookup   L,
    typeid     C(20)
);

-- Code types and codes: shipped filled, never written by the program.
CREATE TABLE Types (
    type_id C(17) NOT NULL PRIMARY KEY,
    ctype   C(20)
);

CREATE TABLE Codes (
    code_id C(17) NOT NULL PRIMARY KEY,
    type_id C(17),
    code    C(20),
    cdesc   C(100)
);
