#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <memory>

namespace dwexrepair {
class _crepair;
}

namespace staging {

// Turns the field definitions of one staging table into a table of the staging database
// through the repair component, and drops it again. Reports every failure it finds in a
// message of its own and answers false.
class CTableCreator {
public:
    // Creates the repair component by its class name (a failure raises to the caller) and
    // reads the field definitions of every staging table once.
    CTableCreator();
    ~CTableCreator();
    CTableCreator(const CTableCreator&) = delete;
    CTableCreator& operator=(const CTableCreator&) = delete;

    // The staging table the next call works on.
    void SetTableName(const QString& name) { m_tableName = name; }
    const QString& TableName() const { return m_tableName; }

    // Creates the table from the fields of strITableId. A table that exists already is rebuilt
    // in place: the new layout is built first and takes the rows that fit it, so a failure
    // leaves the old table and its rows as they were.
    bool CreateTable(const QString& strITableId);
    // Drops the table; with blnHandleDBC the staging database is opened and closed around it.
    bool DeleteTable(bool blnHandleDBC = false);
    // Rebuilds a table that exists; one that does not is refused as DeleteTable refuses it.
    bool RebuildTable(const QString& strITableId);
    // Whether the staging database really holds the table; false (after the error trap) when
    // its catalog cannot be read.
    bool TableExists();

private:
    void GetFieldList();
    bool MakeTable(const QString& name);
    QString CreateFieldList();
    bool FileExists(const QString& name);
    // A definition may carry the name of a table the program keeps itself (one stored before
    // such names were refused): that table is never touched. Tells so and answers true.
    bool RefusedAsProgramTable() const;
    // Opens the staging database; shows "cannot be opened" under the title's action on failure.
    bool OpenStagingDatabase(const QString& action);

    QString m_tableName;
    QString m_iTableId;
    adodb::RecordsetPtr m_fieldList;
    bool m_fieldListFound = false;
    std::shared_ptr<dwexrepair::_crepair> m_repair;
};

}  // namespace staging
