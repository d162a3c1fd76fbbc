/*
 * Wraps one ODBC statement handle allocated on an OdbcConnection and turns the record-set layer's
 * values into ODBC calls and back. SQL text and string parameters go to the driver as UTF-8
 * through the narrow API. Parameters are copied from Variants into heap Parameter buffers that
 * stay alive until the next bind or release. Results are described once per result set with
 * describeColumns, then read row by row with fetch and value, column by column in ascending order,
 * each value converted to a Variant by the column's SQL type. The constructor attaches the
 * statement to its connection; release frees the handle and forgets the connection, after which
 * check raises the closed error and the destructor no longer detaches.
 */
#include "platform/adodb/odbc/OdbcStatement.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/odbc/OdbcConnection.h"
#include "platform/adodb/odbc/OdbcDiagnostics.h"
#include "platform/adodb/odbc/OdbcTypes.h"
#include "platform/system/DecimalNumber.h"

#include <sqlext.h>

#include <cstring>
#include <optional>
#include <string_view>

namespace adodb::odbc {

namespace {

// Every text sent to the driver goes through here, so lengths passed alongside are UTF-8 byte
// counts, not character counts.
QByteArray toBytes(const QString& text)
{
    return text.toUtf8();
}

// Copies the QDateTime's own date and clock fields without any time-zone conversion.
SQL_TIMESTAMP_STRUCT timestampOf(const QDateTime& value)
{
    SQL_TIMESTAMP_STRUCT ts{};
    const QDate date = value.date();
    const QTime time = value.time();
    ts.year = SQLSMALLINT(date.year());
    ts.month = SQLUSMALLINT(date.month());
    ts.day = SQLUSMALLINT(date.day());
    ts.hour = SQLUSMALLINT(time.hour());
    ts.minute = SQLUSMALLINT(time.minute());
    ts.second = SQLUSMALLINT(time.second());
    // ODBC keeps the fraction in nanoseconds, so milliseconds are scaled: 123 ms becomes
    // 123000000.
    ts.fraction = SQLUINTEGER(time.msec()) * 1000000u;
    return ts;
}

// A server's DECIMAL or NUMERIC, from the text the driver writes, kept as the very number: a
// whole-number column's value of 64 bits as an integer, a number a double keeps as the double,
// and any other (beyond 15 to 17 digits) as the text of its every digit, which a double would
// round: DECIMAL(19,4) 922337203685477.5807 is no 922337203685477.6.
sys::Variant exactNumber(const QByteArray& text, bool wholeColumn)
{
    const std::optional<sys::DecimalNumber> number =
        sys::DecimalNumber::Read(std::string_view(text.constData(), std::size_t(text.size())));
    // A text that does not read as a number is kept as its trimmed text rather than raising.
    if (!number)
        return sys::Variant(QString::fromUtf8(text).trimmed());
    // A value of a scale-0 column that does not fit 64 bits falls through to the double or
    // full-text forms below.
    if (wholeColumn) {
        if (const std::optional<std::int64_t> whole = number->ToInt64())
            return sys::Variant(*whole);
    }
    if (number->HeldByDouble())
        return sys::Variant(number->ToDouble());
    return sys::Variant(number->Text());
}

}  // namespace

// A bound value and its indicator; kept alive until the statement runs.
struct OdbcStatement::Parameter {
    // Holds string values and the "HH:mm:ss" text of a time; its data() address is what the driver
    // reads, so it must not change until execution.
    QByteArray text;
    std::int64_t integer = 0;
    double number = 0;
    unsigned char bit = 0;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT timestamp{};
    // SQL_NULL_DATA for a null, the UTF-8 byte length for text, and 0 for fixed-size C types,
    // where the driver needs no length.
    SQLLEN indicator = 0;
};

// The handle is allocated as a child of the connection's handle, and attach lets the connection
// release this statement if it goes first.
OdbcStatement::OdbcStatement(OdbcConnection& connection)
    : m_connection(&connection), m_stmt(SQL_HANDLE_STMT, connection.handle())
{
    connection.attach(this);
}

// After release the pointer is null, so a statement outliving its connection does not call back
// into it.
OdbcStatement::~OdbcStatement()
{
    if (m_connection != nullptr)
        m_connection->detach(this);
}

// Clearing the parameters drops the buffers the freed handle pointed to; nulling the connection
// stops the destructor from detaching.
void OdbcStatement::release() noexcept
{
    m_stmt.reset();
    m_parameters.clear();
    m_connection = nullptr;
}

// A freed handle raises the closed error before any diagnostics are read from it.
void OdbcStatement::check(SQLRETURN rc) const
{
    if (!m_stmt)
        RaiseObjectClosed();
    odbc::check(rc, SQL_HANDLE_STMT, m_stmt.get());
}

// The explicit byte length means the UTF-8 text needs no terminator.
void OdbcStatement::execDirect(const QString& sql)
{
    QByteArray text = toBytes(sql);
    check(SQLExecDirect(m_stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size())));
}

void OdbcStatement::prepare(const QString& sql)
{
    QByteArray text = toBytes(sql);
    check(SQLPrepare(m_stmt.get(), reinterpret_cast<SQLCHAR*>(text.data()), SQLINTEGER(text.size())));
}

// Drops every earlier binding and buffer, then binds value i to marker i + 1. Each Parameter is a
// separate heap object, so the addresses given to the driver stay put while m_parameters grows; on
// a failed binding the error is raised and earlier bindings remain in place.
void OdbcStatement::bind(const std::vector<sys::Variant>& values, const std::vector<DataTypeEnum>& typeHints)
{
    SQLFreeStmt(m_stmt.get(), SQL_RESET_PARAMS);
    m_parameters.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        const sys::Variant& value = values[i];
        // Fewer hints than values is allowed; the missing ones count as Empty.
        const DataTypeEnum hint = i < typeHints.size() ? typeHints[i] : DataTypeEnum::Empty;
        auto parameter = std::make_unique<Parameter>();
        Parameter& p = *parameter;
        const auto number = SQLUSMALLINT(i + 1);
        SQLRETURN rc = SQL_SUCCESS;
        switch (value.kind()) {
        case sys::Variant::Kind::Empty:
        case sys::Variant::Kind::Null:
            // Empty and Null both become SQL NULL: no buffer, only the null indicator.
            p.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0,
                                  &p.indicator);
            break;
        case sys::Variant::Kind::Boolean:
            p.bit = value.toBool() ? 1 : 0;
            rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &p.bit, 0,
                                  &p.indicator);
            break;
        case sys::Variant::Kind::Integer:
            // With a Boolean hint any non-zero integer is sent as bit 1, so 5 becomes 1.
            if (hint == DataTypeEnum::Boolean) {
                p.bit = value.toInt64() != 0 ? 1 : 0;
                rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &p.bit, 0,
                                      &p.indicator);
                break;
            }
            p.integer = value.toInt64();
            // 19 is the digit count of the largest BIGINT, 9223372036854775807.
            rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 19, 0, &p.integer,
                                  0, &p.indicator);
            break;
        case sys::Variant::Kind::Double:
            p.number = value.toDouble();
            // 15 is the column size ODBC gives SQL_DOUBLE.
            rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0, &p.number, 0,
                                  &p.indicator);
            break;
        case sys::Variant::Kind::Date: {
            const QDateTime when = value.toDateTime();
            // A date hint sends only year, month and day; a DBTime hint sends "HH:mm:ss" text such
            // as "14:05:09", dropping date and milliseconds; anything else is a timestamp of size
            // 23 and scale 3, the length of "yyyy-mm-dd hh:mm:ss.fff".
            if (hint == DataTypeEnum::DBDate || hint == DataTypeEnum::Date) {
                p.date.year = SQLSMALLINT(when.date().year());
                p.date.month = SQLUSMALLINT(when.date().month());
                p.date.day = SQLUSMALLINT(when.date().day());
                rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0,
                                      &p.date, 0, &p.indicator);
            } else if (hint == DataTypeEnum::DBTime) {
                p.text = toBytes(when.time().toString(QStringLiteral("HH:mm:ss")));
                p.indicator = SQLLEN(p.text.size());
                rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 8, 0,
                                      p.text.data(), p.indicator, &p.indicator);
            } else {
                p.timestamp = timestampOf(when);
                rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP,
                                      23, 3, &p.timestamp, 0, &p.indicator);
            }
            break;
        }
        case sys::Variant::Kind::String:
            // The column size is the UTF-8 byte count: over 4000 bytes, for example 4001, the
            // value is bound as LONGVARCHAR. An empty string gets size 1 with indicator 0, so it
            // goes as empty text, not null.
            p.text = toBytes(value.toString());
            p.indicator = SQLLEN(p.text.size());
            // An empty buffer still needs a valid address.
            rc = SQLBindParameter(m_stmt.get(), number, SQL_PARAM_INPUT, SQL_C_CHAR,
                                  p.text.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR,
                                  SQLULEN(std::max<qsizetype>(p.text.size(), 1)), 0, p.text.data(), p.indicator,
                                  &p.indicator);
            break;
        }
        // Checked per value, so a failure names its own parameter's diagnostics.
        check(rc);
        m_parameters.push_back(std::move(parameter));
    }
}

void OdbcStatement::execute()
{
    // Runs what prepare set up, reading the buffers bind left in m_parameters.
    check(SQLExecute(m_stmt.get()));
}

qint64 OdbcStatement::rowCount() const
{
    // A failed SQLRowCount also reads as -1, the same as a driver that cannot say.
    SQLLEN count = -1;
    if (!succeeded(SQLRowCount(m_stmt.get(), &count)))
        return -1;
    return count;
}

int OdbcStatement::columnCount() const
{
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(m_stmt.get(), &count));
    return count;
}

QString OdbcStatement::attributeText(int column, SQLUSMALLINT field) const
{
    // The name is read up to its first NUL; on failure the result is empty, which describeColumns
    // treats as unknown and replaces.
    char buffer[512] = {};
    SQLSMALLINT length = 0;
    if (!succeeded(SQLColAttribute(m_stmt.get(), SQLUSMALLINT(column + 1), field, buffer, SQLSMALLINT(sizeof buffer),
                                   &length, nullptr)))
        return {};
    return QString::fromUtf8(buffer, int(std::strlen(buffer)));
}

// Numeric attributes come back through the last argument. A failure reads as 0, never SQL_TRUE, so
// unsigned and auto-increment default to false.
SQLLEN OdbcStatement::attributeNumber(int column, SQLUSMALLINT field) const
{
    SQLLEN number = 0;
    if (!succeeded(SQLColAttribute(m_stmt.get(), SQLUSMALLINT(column + 1), field, nullptr, 0, nullptr, &number)))
        return 0;
    return number;
}

// One SQLDescribeCol per column, plus attribute lookups for signedness, auto-increment, octet
// length and the base table and column.
QList<OdbcColumn> OdbcStatement::describeColumns() const
{
    QList<OdbcColumn> result;
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        SQLCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = SQL_NULLABLE_UNKNOWN;
        SQLULEN size = 0;
        check(SQLDescribeCol(m_stmt.get(), SQLUSMALLINT(i + 1), name, SQLSMALLINT(sizeof name), &nameLength, &sqlType,
                             &size, &digits, &nullable));
        OdbcColumn column;
        column.name = QString::fromUtf8(reinterpret_cast<const char*>(name));
        column.sqlType = sqlType;
        // Only the integer types have unsigned forms; the driver says "unsigned" of texts too.
        column.adoType = adoTypeForSqlType(sqlType, attributeNumber(i, SQL_DESC_UNSIGNED) == SQL_TRUE);
        // SQL_NULLABLE_UNKNOWN counts as nullable; only SQL_NO_NULLS makes a column non-nullable.
        column.nullable = nullable != SQL_NO_NULLS;
        column.autoIncrement = attributeNumber(i, SQL_DESC_AUTO_UNIQUE_VALUE) == SQL_TRUE;
        // For character types the described size is a character count, kept as definedSize;
        // precision and scale are both set to 255.
        if (isCharacterSqlType(sqlType)) {
            column.definedSize = qint64(size);
            // Once the statement is released there is no connection to ask, and the flag stays
            // false.
            column.sizeInUtf16Units = m_connection != nullptr && m_connection->sizesInUtf16Units(sqlType);
            column.precision = 255;
            column.scale = 255;
        } else {
            const SQLLEN octets = attributeNumber(i, SQL_DESC_OCTET_LENGTH);
            // Other types prefer the byte length: a driver giving INTEGER an octet length of 4 and
            // a size of 10 yields definedSize 4 and precision 10. An octet length of 0 or less
            // falls back to the size.
            column.definedSize = octets > 0 ? octets : qint64(size);
            column.precision = int(size);
            column.scale = digits;
        }
        // Falls back to the plain table name when the driver has no base table, and to the result
        // name when it has no base column, so a computed column keeps its alias.
        column.baseTable = attributeText(i, SQL_DESC_BASE_TABLE_NAME);
        if (column.baseTable.isEmpty())
            column.baseTable = attributeText(i, SQL_DESC_TABLE_NAME);
        column.baseColumn = attributeText(i, SQL_DESC_BASE_COLUMN_NAME);
        if (column.baseColumn.isEmpty())
            column.baseColumn = column.name;
        result.append(column);
    }
    return result;
}

bool OdbcStatement::fetch()
{
    // SQL_NO_DATA ends the rows without raising; every other code goes through check.
    const SQLRETURN rc = SQLFetch(m_stmt.get());
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

// Reads the column in 4096-byte chunks. While more remains, each chunk carries 4095 bytes and a
// terminator. A 10000-byte text comes as 4095, 4095 and then 1810 bytes, the last with
// SQL_SUCCESS.
QByteArray OdbcStatement::readText(int column)
{
    QByteArray result;
    char buffer[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc =
            SQLGetData(m_stmt.get(), SQLUSMALLINT(column + 1), SQL_C_CHAR, buffer, SQLLEN(sizeof buffer), &indicator);
        // SQL_NO_DATA comes once the column has been read in full, and ends the loop.
        if (rc == SQL_NO_DATA)
            break;
        check(rc);
        // A null shows on the first call and is returned as a null QByteArray.
        if (indicator == SQL_NULL_DATA)
            return QByteArray();  // null: callers tell it by isNull()
        const qsizetype available =
            (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof buffer)) ? qsizetype(sizeof buffer) - 1 : indicator;
        result.append(buffer, available);
        if (rc == SQL_SUCCESS)
            break;
    }
    // Appending zero bytes leaves a QByteArray null, so an empty value is set to "" to keep it
    // apart from SQL NULL.
    if (result.isNull())
        result = QByteArray("");  // present but empty, not null
    return result;
}

// Picks the C type from the column's SQL type. Every integer type is read as 64 bits, every
// floating type as a double, and DECIMAL and NUMERIC as text passed to exactNumber, which tries a
// 64-bit integer when the scale is 0. Everything else, time, binary and GUID included, is read as
// text and decoded as UTF-8.
sys::Variant OdbcStatement::value(int column, const OdbcColumn& description)
{
    const auto number = SQLUSMALLINT(column + 1);
    SQLLEN indicator = 0;
    switch (description.sqlType) {
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_TINYINT:
    case SQL_BIGINT: {
        std::int64_t v = 0;
        check(SQLGetData(m_stmt.get(), number, SQL_C_SBIGINT, &v, 0, &indicator));
        return indicator == SQL_NULL_DATA ? sys::Variant::null() : sys::Variant(v);
    }
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE: {
        double v = 0;
        check(SQLGetData(m_stmt.get(), number, SQL_C_DOUBLE, &v, 0, &indicator));
        return indicator == SQL_NULL_DATA ? sys::Variant::null() : sys::Variant(v);
    }
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
        const QByteArray text = readText(column);
        if (text.isNull())
            return sys::Variant::null();
        return exactNumber(text, description.scale == 0);
    }
    case SQL_BIT: {
        unsigned char v = 0;
        check(SQLGetData(m_stmt.get(), number, SQL_C_BIT, &v, 0, &indicator));
        return indicator == SQL_NULL_DATA ? sys::Variant::null() : sys::Variant(v != 0);
    }
    case SQL_DATE:
    case SQL_TYPE_DATE: {
        SQL_DATE_STRUCT v{};
        check(SQLGetData(m_stmt.get(), number, SQL_C_TYPE_DATE, &v, 0, &indicator));
        if (indicator == SQL_NULL_DATA)
            return sys::Variant::null();
        return sys::Variant(QDate(v.year, v.month, v.day));
    }
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP: {
        SQL_TIMESTAMP_STRUCT v{};
        check(SQLGetData(m_stmt.get(), number, SQL_C_TYPE_TIMESTAMP, &v, 0, &indicator));
        if (indicator == SQL_NULL_DATA)
            return sys::Variant::null();
        // The fraction's nanoseconds are cut to milliseconds: 123456789 gives 123 ms, and the rest
        // is dropped.
        return sys::Variant(QDateTime(QDate(v.year, v.month, v.day),
                                      QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000u))));
    }
    default: {
        const QByteArray text = readText(column);
        if (text.isNull())
            return sys::Variant::null();
        return sys::Variant(QString::fromUtf8(text));
    }
    }
}

// Reads columns 0 to n-1 in order, the order value needs; the list must come from describeColumns
// for the current result set.
QList<sys::Variant> OdbcStatement::row(const QList<OdbcColumn>& columns)
{
    QList<sys::Variant> values;
    values.reserve(columns.size());
    for (qsizetype i = 0; i < columns.size(); ++i)
        values.append(value(int(i), columns[i]));
    return values;
}

// After a true result the caller has a new result set whose columns need describing again.
bool OdbcStatement::nextResult()
{
    const SQLRETURN rc = SQLMoreResults(m_stmt.get());
    if (rc == SQL_NO_DATA)
        return false;
    check(rc);
    return true;
}

// Discards any pending rows but keeps the prepared SQL and its bindings; the return code is not
// checked.
void OdbcStatement::closeCursor()
{
    SQLFreeStmt(m_stmt.get(), SQL_CLOSE);
}

// An empty name passes a null pattern, which means every table; the types are limited to tables
// and views, with no catalog or schema restriction.
void OdbcStatement::tables(const QString& tableName)
{
    QByteArray name = toBytes(tableName);
    QByteArray types("TABLE,VIEW");
    check(SQLTables(m_stmt.get(), nullptr, 0, nullptr, 0,
                    name.isEmpty() ? nullptr : reinterpret_cast<SQLCHAR*>(name.data()), SQLSMALLINT(name.size()),
                    reinterpret_cast<SQLCHAR*>(types.data()), SQLSMALLINT(types.size())));
}

// Null catalog, schema and column arguments list every column of the named table.
void OdbcStatement::columns(const QString& tableName)
{
    QByteArray name = toBytes(tableName);
    check(SQLColumns(m_stmt.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                     SQLSMALLINT(name.size()), nullptr, 0));
}

void OdbcStatement::primaryKeys(const QString& tableName)
{
    QByteArray name = toBytes(tableName);
    check(SQLPrimaryKeys(m_stmt.get(), nullptr, 0, nullptr, 0, reinterpret_cast<SQLCHAR*>(name.data()),
                         SQLSMALLINT(name.size())));
}

}  // namespace adodb::odbc
