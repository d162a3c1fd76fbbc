-- Shipped rows of the link database: the code types and codes, and the staging table
-- definition of the lookups table.
--
-- Ids are stable 16-digit keys. Code types are 40499000000000TT; codes are
-- 4049000000TT00NN (TT the code type, NN the code), except the five fixed code ids that the
-- editors write and the engine relies on.

-- Code types ------------------------------------------------------------------------------
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000001', 'FDIRECTION');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000002', 'ATYPE');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000003', 'FDELIMETER');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000004', 'FLDTYPE');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000005', 'USAGE');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000006', 'ELVALTYPE');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000007', 'DATAFORM');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000008', 'SDATAFORM');
INSERT INTO Types (type_id, ctype) VALUES ('4049900000000009', 'VALOPERATOR');

-- FDIRECTION: direction of a file definition (fixed ids) ------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049114733198533', '4049900000000001', 'FIMPORT', 'Import File');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049114712207705', '4049900000000001', 'FEXPORT', 'Export File');

-- ATYPE: file type ----------------------------------------------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000020001', '4049900000000002', 'SDF', 'Fixed Width (SDF)');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000020002', '4049900000000002', 'FDELIMETED', 'Delimited');

-- FDELIMETER: delimiter of a delimited file -------------------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000030001', '4049900000000003', ',', 'Comma');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000030002', '4049900000000003', '<TAB>', 'Tab');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000030003', '4049900000000003', '|', 'Pipe');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000030004', '4049900000000003', ';', 'Semicolon');

-- FLDTYPE: data type of a staging field and of an element -----------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040001', '4049900000000004', 'CHAR', 'Character');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040002', '4049900000000004', 'SMALLDATETIME', 'Date');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040003', '4049900000000004', 'BIT', 'Logical (Yes/No)');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040004', '4049900000000004', 'DECIMAL', 'Decimal Number');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040005', '4049900000000004', 'MONEY', 'Money');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040006', '4049900000000004', 'MEMO', 'Memo (Long Text)');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000040007', '4049900000000004', 'INT', 'Whole Number');

-- USAGE: required, optional or skipped element; the default usage is Optional ---------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000050001', '4049900000000005', 'REQYES', 'Required');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049114958627289', '4049900000000005', 'REQNO', 'Optional');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000050003', '4049900000000005', 'SKIPIT', 'Not Used');

-- ELVALTYPE: how an element's value is applied ---------------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000060001', '4049900000000006', 'CONSTVAL', 'Constant Value');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000060002', '4049900000000006', 'IFEMPTY', 'Default When Empty');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000060003', '4049900000000006', 'LOGYES', 'Text Meaning Yes');

-- DATAFORM: import format (NCASE at its fixed id) -------------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049161008182533', '4049900000000007', 'NCASE', 'As Is');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070002', '4049900000000007', 'LCASE', 'Lower Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070003', '4049900000000007', 'UCASE', 'Upper Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070004', '4049900000000007', 'PCASE', 'Proper Name Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070005', '4049900000000007', 'EXTPHONE', 'Phone Number Digits');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070006', '4049900000000007', 'EXTSSN', 'Social Security Number');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070007', '4049900000000007', 'MMDDYY', 'Date Digits MMDDYY');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070008', '4049900000000007', 'MMDDYYYY', 'Date Digits MMDDYYYY');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000070009', '4049900000000007', 'MM/DD/YYYY', 'Date With Slashes');

-- SDATAFORM: staging format (THESAME at its fixed id) ---------------------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('9049161008182533', '4049900000000008', 'THESAME', 'Same As Import Format');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080001', '4049900000000008', 'NCASE', 'As Is');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080002', '4049900000000008', 'LCASE', 'Lower Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080003', '4049900000000008', 'UCASE', 'Upper Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080004', '4049900000000008', 'PCASE', 'Proper Name Case');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080005', '4049900000000008', 'EXTPHONE', 'Phone Number Digits');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080006', '4049900000000008', 'EXTSSN', 'Social Security Number');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080007', '4049900000000008', 'MMDDYY', 'Date Digits MMDDYY');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080008', '4049900000000008', 'MMDDYYYY', 'Date Digits MMDDYYYY');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000080009', '4049900000000008', 'MM/DD/YYYY', 'Date With Slashes');

-- VALOPERATOR: comparison operators of record-selection criteria ----------------------------
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090001', '4049900000000009', '=', 'Equal To');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090002', '4049900000000009', '<>', 'Not Equal To');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090003', '4049900000000009', '<', 'Less Than');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090004', '4049900000000009', '<=', 'Less Than Or Equal To');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090005', '4049900000000009', '>', 'Greater Than');
INSERT INTO Codes (code_id, type_id, code, cdesc) VALUES ('4049000000090006', '4049900000000009', '>=', 'Greater Than Or Equal To');

-- The staging table definition of the lookups table (the staging codes). Database maintenance
-- creates the table from it; the codes editor and the import's lookup check use its five
-- e_ columns. Sequence is a whole number (INT).
INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname, notes, hastable, datacreate)
    VALUES ('00000000-0000-4000-8000-000000000001', 'LOOKUPS', 'Lookups File', 1, 'LOOKUPS.csv', '', .F., NULL);

INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, edesc, notes)
    VALUES ('00000000-0000-4000-8000-000000000011', '00000000-0000-4000-8000-000000000001', 1, 'TYPE', 'E_TYPE', 20, '4049000000040001', 'Code type', '');
INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, edesc, notes)
    VALUES ('00000000-0000-4000-8000-000000000012', '00000000-0000-4000-8000-000000000001', 2, 'CODE', 'E_CODE', 150, '4049000000040001', 'Code', '');
INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, edesc, notes)
    VALUES ('00000000-0000-4000-8000-000000000013', '00000000-0000-4000-8000-000000000001', 3, 'LABEL', 'E_LABEL', 254, '4049000000040001', 'Description of the code', '');
INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, edesc, notes)
    VALUES ('00000000-0000-4000-8000-000000000014', '00000000-0000-4000-8000-000000000001', 4, 'STATECODE', 'E_STATECODE', 10, '4049000000040001', 'State id of the code', '');
INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, if_length, if_dtype, edesc, notes)
    VALUES ('00000000-0000-4000-8000-000000000015', '00000000-0000-4000-8000-000000000001', 5, 'SEQUENCE', 'E_SEQUENCE', 3, '4049000000040007', 'Sequence number within the code type', '');
