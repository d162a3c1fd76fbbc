/*
 * Reads a database's tables, and optionally their columns, into two in-memory record sets. The
 * constructor builds and opens both sets empty. GetDatabaseDictionary stores its arguments in
 * members, creates the data-access object and calls GetTables, which opens a scoped connection,
 * walks the catalog and appends rows. Each table row gets a new key, and its field rows repeat
 * that key and the table name, so the caller can join the two sets.
 */
#include "definitions/CDataDictionary.h"

#include "dataaccess/ScopedConnection.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/UiService.h"

#include <initializer_list>
#include <utility>

namespace definitions {

namespace {

const QString kClassName = QStringLiteral("CDataDictionary");
// Keys of both sets hold the key maker's keys, which grow to 17 digits.
constexpr int kKeyWidth = 17;
// Text widths of the fabricated columns; a longer value will not fit the column.
constexpr int kTableNameWidth = 100;
constexpr int kFieldNameWidth = 50;
constexpr int kTypeWordWidth = 20;

void AppendText(adodb::Recordset& rs, const QString& name, int width)
{
    // Every column is nullable, so a row can be added before all of its values are set.
    rs.Fields().Append(name, adodb::DataTypeEnum::Char, width, static_cast<int>(adodb::FieldAttributeEnum::IsNullable));
}

void AppendNumber(adodb::Recordset& rs, const QString& name)
{
    // A four-byte integer column for the length and scale counts.
    rs.Fields().Append(name, adodb::DataTypeEnum::Integer, 4, static_cast<int>(adodb::FieldAttributeEnum::IsNullable));
}

// Adds one row with the given column values; a row that cannot be completed is taken back,
// so that a failure leaves only whole rows.
void AddRow(adodb::Recordset& rs, std::initializer_list<std::pair<const char*, sys::Variant>> values)
{
    rs.AddNew();
    try {
        for (const auto& [column, value] : values)
            rs.Fields()[QLatin1String(column)].SetValue(value);
        rs.Update();
    } catch (...) {
        rs.CancelUpdate();
        throw;
    }
}

void OpenFabricated(adodb::Recordset& rs)
{
    // A client cursor with no source makes a fabricated set that lives only in memory; it must be
    // set before Open.
    rs.SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rs.SetCursorType(adodb::CursorTypeEnum::OpenKeyset);
    rs.Open();
    // The sort goes on after Open, so both sets are read in table-name order whatever order the
    // catalog gave.
    rs.SetSort(QStringLiteral("tablename"));
}

}  // namespace

CDataDictionary::CDataDictionary()
{
    // Building both sets here means their accessors never return an empty pointer, even before any
    // read.
    CreateRs();
}

void CDataDictionary::CreateRs()
{
    // Columns can only be appended before the set is opened, so all seven come before
    // OpenFabricated.
    m_fieldDictionaryRs = std::make_shared<adodb::Recordset>();
    adodb::Recordset& fields = *m_fieldDictionaryRs;
    AppendText(fields, QStringLiteral("fieldid"), kKeyWidth);
    AppendText(fields, QStringLiteral("tableid"), kKeyWidth);
    AppendText(fields, QStringLiteral("tablename"), kTableNameWidth);
    AppendText(fields, QStringLiteral("fieldname"), kFieldNameWidth);
    AppendText(fields, QStringLiteral("fieldtype"), kTypeWordWidth);
    AppendNumber(fields, QStringLiteral("fieldlength"));
    AppendNumber(fields, QStringLiteral("fieldscale"));
    OpenFabricated(fields);

    m_tableDictionaryRs = std::make_shared<adodb::Recordset>();
    adodb::Recordset& tables = *m_tableDictionaryRs;
    AppendText(tables, QStringLiteral("tableid"), kKeyWidth);
    AppendText(tables, QStringLiteral("tablename"), kTableNameWidth);
    OpenFabricated(tables);
}

bool CDataDictionary::GetDatabaseDictionary(const QString& strDatabaseLocation, const QString& strDatabaseName,
                                            bool blnGetTableStructure, const QString& strTableName)
{
    // GetTables and TakesTable read these members, so they are set before anything can fail.
    m_databaseLocation = strDatabaseLocation;
    m_databaseName = strDatabaseName;
    m_getTableStructure = blnGetTableStructure;
    m_tableName = strTableName;
    // A failure to create the data-access object is reported and returns false; the && then stops
    // GetTables from running.
    const bool created = framework::runReported(QStringLiteral("GetDatabaseDictionary"), kClassName, [&] {
        m_dataAccess = com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(
            QString::fromLatin1(kDataAccessClassId));
    });
    return created && GetTables();
}

bool CDataDictionary::GetTables()
{
    // With no type set through SetObjectType, only catalog entries of type "TABLE" are taken.
    if (m_objectType.isEmpty())
        m_objectType = QStringLiteral("TABLE");
    const ui::WaitCursor wait;
    // Every error ends the walk, the unspecified failure too; the scope closes the connection
    // on every path.
    const bool walked = framework::runReported(QStringLiteral("GetTables"), kClassName, [&] {
        // The connection opens on the stored location and name, and its destructor closes it if
        // the walk throws.
        dwexado::ScopedConnection connection(*m_dataAccess, m_databaseLocation, m_databaseName);
        const adodb::Catalog catalog(connection.get());
        for (const adodb::CatalogTable& table : catalog.Tables()) {
            if (table.type != m_objectType)
                continue;
            // The upper-cased, trimmed name is used both for the filter and for the rows, so "
            // customer" is stored as "CUSTOMER".
            const QString name = table.name.toUpper().trimmed();
            if (!TakesTable(name))
                continue;
            // One new key per table; AddFieldRow writes the same key into each of the table's
            // field rows.
            const QString tableId = mdlMainFunc::NewUniqueKey();
            AddTableRow(tableId, name);
            if (!m_getTableStructure)
                continue;
            // Columns are looked up by the catalog's own name, not by the upper-cased one.
            for (const adodb::CatalogColumn& column : catalog.Columns(table.name))
                AddFieldRow(tableId, name, column);
        }
        connection.Close();
    });
    return walked;
}

bool CDataDictionary::TakesTable(const QString& name) const
{
    // Exact comparison: a table named in lower case matches nothing.
    return !m_getTableStructure || m_tableName.isEmpty() || m_tableName == name;
}

void CDataDictionary::AddTableRow(const QString& tableId, const QString& name)
{
    AddRow(*m_tableDictionaryRs, {{"tableid", tableId}, {"tablename", name}});
}

void CDataDictionary::AddFieldRow(const QString& tableId, const QString& tableName, const adodb::CatalogColumn& column)
{
    // The length goes by the type word as the set holds it.
    const QString typeWord = GetFieldTypeDescription(column.Type).left(kTypeWordWidth).trimmed();
    AddRow(*m_fieldDictionaryRs, {{"fieldid", mdlMainFunc::NewUniqueKey()},
                                  {"tableid", tableId},
                                  {"tablename", tableName},
                                  {"fieldname", column.Name.toUpper().trimmed()},
                                  {"fieldtype", typeWord},
                                  {"fieldlength", FieldLength(typeWord, column)},
                                  {"fieldscale", column.NumericScale}});
}

QString CDataDictionary::GetFieldTypeDescription(adodb::DataTypeEnum type)
{
    using Type = adodb::DataTypeEnum;
    switch (type) {
    case Type::Integer: return QStringLiteral("int");
    case Type::Double: return QStringLiteral("float");
    case Type::Currency: return QStringLiteral("money");
    case Type::Boolean:
    case Type::TinyInt: return QStringLiteral("bit");
    case Type::Binary: return QStringLiteral("timestamp");
    case Type::Char: return QStringLiteral("char");
    case Type::Numeric: return QStringLiteral("decimal");
    // Every date column and every memo column gives a word that a data type code carries, so
    // that the element editors can always propose a type for them.
    case Type::Date:
    case Type::DBDate:
    case Type::DBTimeStamp: return QStringLiteral("smalldatetime");
    case Type::LongVarChar: return QStringLiteral("memo");
    // A type with no word gives its numeric code as text, and FieldLength then falls back to the
    // column's defined size.
    default: return QString::number(static_cast<int>(type));
    }
}

int CDataDictionary::FieldLength(const QString& typeWord, const adodb::CatalogColumn& column)
{
    // Memo columns get a fixed 16. Decimal takes the precision, so a numeric(10,2) gets 10, while
    // the scale goes to its own column.
    if (typeWord == QLatin1String("memo"))
        return 16;
    if (typeWord == QLatin1String("decimal"))
        return column.Precision;
    if (typeWord == QLatin1String("timestamp") || typeWord == QLatin1String("float") ||
        typeWord == QLatin1String("money") || typeWord == QLatin1String("smalldatetime"))
        return 8;
    // bit covers both Boolean and TinyInt columns, so each gets 1.
    if (typeWord == QLatin1String("bit"))
        return 1;
    // char and int fall through to the catalog's defined size; a char(30) gives 30.
    return column.DefinedSize;
}

}  // namespace definitions
