/*
 * Implements the provider session over one OdbcConnection. The constructor connects and reads the
 * driver's identifier quote. Most calls check first that the connection is open; Rollback and
 * Close skip that check. Commands run on statements that live for the call, while queries hand
 * their statement to an OdbcCursor that then owns it. Catalog calls read the driver's catalog
 * result sets by column position. Columns falls back to describing an empty select when the
 * catalog query throws.
 */
#include "platform/adodb/odbc/OdbcSession.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/odbc/OdbcCursor.h"
#include "platform/adodb/odbc/OdbcDiagnostics.h"
#include "platform/adodb/odbc/OdbcTypes.h"

#include <sqlext.h>

#include <algorithm>
#include <map>

namespace adodb::odbc {

OdbcSession::OdbcSession(const QString& odbcConnectionString, int timeoutSeconds)
{
    m_connection.open(odbcConnectionString, timeoutSeconds);
    char quote[8] = {};
    SQLSMALLINT length = 0;
    // The quote is trimmed because ODBC reports a blank when quoting is unsupported. An empty
    // quote leaves names unchanged in QuoteIdentifier.
    if (succeeded(SQLGetInfo(m_connection.handle(), SQL_IDENTIFIER_QUOTE_CHAR, quote, SQLSMALLINT(sizeof quote), &length)))
        m_quote = QString::fromLatin1(quote).trimmed();
}

OdbcSession::~OdbcSession() = default;

void OdbcSession::requireOpen() const
{
    if (!m_connection.isOpen())
        RaiseObjectClosed();
}

std::int64_t OdbcSession::Execute(const QString& sql)
{
    requireOpen();
    // The statement lives for this call only; the row count is read before it is freed.
    OdbcStatement statement(m_connection);
    statement.execDirect(sql);
    return statement.rowCount();
}

std::unique_ptr<ProviderStatement> OdbcSession::Prepare(const QString& sql,
                                                        const std::vector<DataTypeEnum>& parameterTypes)
{
    requireOpen();
    return std::make_unique<OdbcPreparedStatement>(m_connection, sql, parameterTypes);
}

std::unique_ptr<ProviderCursor> OdbcSession::Query(const QString& sql, const Row& parameters)
{
    requireOpen();
    auto statement = std::make_unique<OdbcStatement>(m_connection);
    // With no parameters the text runs directly. Otherwise it is prepared and bound by the values
    // alone, with no type list.
    if (parameters.empty()) {
        statement->execDirect(sql);
    } else {
        statement->prepare(sql);
        statement->bind(parameters);
        statement->execute();
    }
    return std::make_unique<OdbcCursor>(std::move(statement));
}

void OdbcSession::BeginTransaction()
{
    requireOpen();
    m_connection.beginTransaction();
}

void OdbcSession::Commit()
{
    requireOpen();
    m_connection.commit();
}

void OdbcSession::Rollback()
{
    // There is no open check: after close, m_inTransaction is false and rollback returns at once.
    m_connection.rollback();
}

QStringList OdbcSession::PrimaryKeyColumns(const QString& table)
{
    requireOpen();
    OdbcStatement statement(m_connection);
    statement.primaryKeys(table);
    const QList<OdbcColumn> columns = statement.describeColumns();
    // Keying by KEY_SEQ gives key order whatever the fetch order. Row indexes 3 and 4 are
    // COLUMN_NAME and KEY_SEQ, and emplace keeps the first name for a repeated sequence.
    std::map<std::int64_t, QString> bySequence;  // KEY_SEQ orders the key's columns
    while (statement.fetch()) {
        const QList<sys::Variant> row = statement.row(columns);
        bySequence.emplace(row.value(4).toInt64(), row.value(3).toString());
    }
    QStringList names;
    for (const auto& [sequence, name] : bySequence)
        names.append(name);
    return names;
}

std::vector<CatalogTable> OdbcSession::Tables()
{
    requireOpen();
    OdbcStatement statement(m_connection);
    statement.tables();
    const QList<OdbcColumn> columns = statement.describeColumns();
    std::vector<CatalogTable> tables;
    while (statement.fetch()) {
        const QList<sys::Variant> row = statement.row(columns);
        // Index 2 is TABLE_NAME and index 3 is TABLE_TYPE, upper-cased, so "table" becomes
        // "TABLE".
        tables.push_back(CatalogTable{row.value(2).toString(), row.value(3).toString().toUpper()});
    }
    return tables;
}

std::vector<ColumnInfo> OdbcSession::Columns(const QString& table)
{
    requireOpen();
    try {
        return catalogColumns(table);
    } catch (const com::ComError&) {
        // Some driver settings break the driver's own catalog query (the MySQL driver's
        // "no database.table names" flag does); the table's own columns still answer.
        return describedColumns(table);
    }
}

std::vector<ColumnInfo> OdbcSession::describedColumns(const QString& table)
{
    std::vector<ColumnInfo> result;
    // Any failure here, including a missing table, gives an empty list.
    try {
        OdbcStatement statement(m_connection);
        // WHERE 1 = 0 returns no rows, but the driver still describes the columns.
        statement.execDirect(QStringLiteral("SELECT * FROM ") + QuoteIdentifier(table) + QStringLiteral(" WHERE 1 = 0"));
        for (const OdbcColumn& column : statement.describeColumns()) {
            ColumnInfo info = OdbcCursor::columnInfo(column);
            // The asked name stands in when the driver gives no base table.
            if (info.baseTable.isEmpty())
                info.baseTable = table;
            result.push_back(info);
        }
    } catch (const com::ComError&) {
        // No such table: no columns.
    }
    return result;
}

std::vector<ColumnInfo> OdbcSession::catalogColumns(const QString& table)
{
    OdbcStatement statement(m_connection);
    statement.columns(table);
    const QList<OdbcColumn> described = statement.describeColumns();
    std::vector<ColumnInfo> result;
    while (statement.fetch()) {
        const QList<sys::Variant> row = statement.row(described);
        // TABLE_NAME 3, COLUMN_NAME 4, DATA_TYPE 5, TYPE_NAME 6, COLUMN_SIZE 7,
        // DECIMAL_DIGITS 9, NULLABLE 11 (1-based, as ODBC numbers them).
        const auto sqlType = SQLSMALLINT(row.value(4).toInt64());
        // Signedness comes from the TYPE_NAME text, as in "int unsigned".
        const bool isUnsigned = row.value(5).toString().contains(QLatin1String("unsigned"), Qt::CaseInsensitive);
        ColumnInfo info;
        info.name = row.value(3).toString();
        info.type = static_cast<DataTypeEnum>(adoTypeForSqlType(sqlType, isUnsigned));
        const std::int64_t size = row.value(6).toInt64();
        // A negative or null size becomes 0, and sizes beyond int are clamped.
        info.definedSize = int(std::clamp<std::int64_t>(size, 0, std::numeric_limits<int>::max()));
        info.sizeInUtf16Units = m_connection.sizesInUtf16Units(sqlType);
        // Character columns keep the default precision and scale. DECIMAL(10,2) gets precision 10
        // and scale 2.
        if (!isCharacterSqlType(sqlType)) {
            info.precision = info.definedSize;
            info.numericScale = int(row.value(8).toInt64());
        }
        // SQL_NULLABLE_UNKNOWN counts as nullable here.
        info.nullable = row.value(10).toInt64() != SQL_NO_NULLS;
        info.baseTable = row.value(2).toString();
        info.baseColumn = info.name;
        result.push_back(info);
    }
    return result;
}

QString OdbcSession::QuoteIdentifier(const QString& name) const
{
    if (m_quote.isEmpty())
        return name;
    QString inner = name;
    // A quote inside the name is doubled: a"b with quote " becomes "a""b".
    inner.replace(m_quote, m_quote + m_quote);
    return m_quote + inner + m_quote;
}

void OdbcSession::Close()
{
    m_connection.close();
}

}  // namespace adodb::odbc
