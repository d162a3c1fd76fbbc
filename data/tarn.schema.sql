-- Staging database (data/tarn/tarn.dbc): the staging code types and translation items and the
-- run log. The staging data tables (lookups among them) are created later by database
-- maintenance from their definitions in the link database.

-- Staging code types.
CREATE TABLE types (
    typerefid C(36) NOT NULL PRIMARY KEY,
    typeid    C(20),
    cdesc     C(100),
    notes     M
);

-- Translation items: a flat-file value against the staging value, per code type.
CREATE TABLE codetrans (
    refid    C(36) NOT NULL PRIMARY KEY,
    typeid   C(20),
    cdesc    C(150),
    solvanid C(150),
    importid C(150)
);

-- Run log, batch level: one row per import or export run.
CREATE TABLE IBATCH (
    IBATCHID  C(36) NOT NULL PRIMARY KEY,
    rundate   D,
    runstart  T,
    result    C(3),
    notes     M,
    success   I,
    fail      I,
    total     I,
    direction C(1),
    runend    T
);

-- Run log, file level: one row per file started in a run. itableid is the file definition id.
CREATE TABLE ifile (
    ifileid  C(36) NOT NULL PRIMARY KEY,
    ibatchid C(36),
    itableid C(17),
    runorder I,
    -- The file definition's full file path, as dlinkfile.dllocation holds it.
    fileloc  M,
    runstart T,
    result   C(3),
    notes    M,
    success  I,
    fail     I,
    total    I,
    runend   T
);

-- Run log, line level: one row per failed line. A flat-file line has no length limit, so its
-- text is a memo.
CREATE TABLE iline (
    ilineid   C(36) NOT NULL PRIMARY KEY,
    ifileid   C(36),
    linenum   I,
    linetext  M,
    result    C(3),
    notes     M,
    success   I,
    fail      I,
    total     I,
    validtype C(2)
);
-- The import report reads the lines of one file at a time.
CREATE INDEX iline_ifileid ON iline (ifileid);

-- Last run status per file definition.
CREATE TABLE ITABLE (
    itableid C(17) NOT NULL PRIMARY KEY,
    istatus  C(3),
    tdesc    C(100)
);

-- Run log, field level: one row per logged field of a logged line.
CREATE TABLE ifield (
    ifieldid   C(36) NOT NULL PRIMARY KEY,
    ilineid    C(36),
    fieldnum   I,
    fieldid    C(100),
    fieldtitle C(100),
    fieldval   M,
    result     C(3),
    notes      M
);
