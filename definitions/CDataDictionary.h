#pragma once

#include "dataaccess/IcDataAccess.h"
#include "platform/adodb/recordset/Catalog.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <memory>

namespace definitions {

// Reads the structure of a database (its tables of one catalog type and, when asked, their
// columns) from the catalog into two fabricated record sets that the caller filters in memory.
// Rows are only ever appended: a second read on the same object adds a second copy.
class CDataDictionary {
public:
    // The class id of the FoxPro OLE DB data-access object that opens the catalog's connection.
    static constexpr const char* kDataAccessClassId = "{56AFA41A-69E4-48CF-9E77-73F234C7FCEB}";

    CDataDictionary();

    void SetObjectType(const QString& objectType) { m_objectType = objectType; }
    QString ObjectType() const { return m_objectType; }
    QString TableName() const { return m_tableName.trimmed(); }
    const adodb::RecordsetPtr& TableDictionaryRs() const { return m_tableDictionaryRs; }
    const adodb::RecordsetPtr& FieldDictionaryRs() const { return m_fieldDictionaryRs; }

    // True when the whole catalog walk finished; false after an error, which went to the
    // error trap (rows read before it stay).
    bool GetDatabaseDictionary(const QString& strDatabaseLocation, const QString& strDatabaseName,
                               bool blnGetTableStructure, const QString& strTableName = {});

    // The type word of an ADO data type, and the length a column of that word is given.
    static QString GetFieldTypeDescription(adodb::DataTypeEnum type);
    static int FieldLength(const QString& typeWord, const adodb::CatalogColumn& column);

private:
    void CreateRs();
    bool GetTables();
    bool TakesTable(const QString& name) const;
    void AddTableRow(const QString& tableId, const QString& name);
    void AddFieldRow(const QString& tableId, const QString& tableName, const adodb::CatalogColumn& column);

    adodb::RecordsetPtr m_tableDictionaryRs;
    adodb::RecordsetPtr m_fieldDictionaryRs;
    QString m_databaseName;
    QString m_databaseLocation;
    bool m_getTableStructure = false;
    QString m_tableName;
    QString m_objectType;
    std::shared_ptr<dwexado::IcDataAccess> m_dataAccess;
};

}  // namespace definitions
