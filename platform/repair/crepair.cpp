/*
 * Implements the repair component over one connection to a FoxPro database container. OpenDbc must
 * succeed before DropDbcTable or CreateDbcTable do anything, and every statement goes through Run
 * on that connection. StoredName finds tables in the container's catalog ignoring case. The
 * provider session quotes each identifier before it enters SQL text. Each public method catches
 * ComError and answers false.
 */
#include "platform/repair/crepair.h"

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/repair/FieldList.h"

#include <QStringList>

namespace dwexrepair {

namespace {
using adodb::foxpro::FoxType;

bool IsText(adodb::DataTypeEnum type)
{
    return type == adodb::DataTypeEnum::Char || type == adodb::DataTypeEnum::VarChar ||
           type == adodb::DataTypeEnum::LongVarChar;
}

// How a kept column's value goes into its new column: a character value loses the blanks that
// pad it, and one that becomes a number, date or logical is Null when it was blank.
QString CopiedValue(const QString& column, const adodb::ColumnInfo& from, FoxType to)
{
    // Non-text sources and LongVarChar columns are copied unchanged; only Char and VarChar values
    // are trimmed.
    if (!IsText(from.type) || from.type == adodb::DataTypeEnum::LongVarChar)
        return column;
    if (to == FoxType::Character || to == FoxType::Varchar || to == FoxType::Memo)
        return QStringLiteral("RTRIM(%1)").arg(column);
    // E.g. a blank C(10) value moving into N(8,2): RTRIM gives '', and NULLIF turns that into
    // Null.
    return QStringLiteral("NULLIF(RTRIM(%1), '')").arg(column);
}
}  // namespace

_crepair::~_crepair() = default;

crepair::~crepair()
{
    // Closes any open connection when the component is destroyed; the result is not used.
    CloseDbc();
}

bool crepair::OpenDbc(const QString& strPath, const QString& strDbcName)
{
    // Any earlier connection is closed first, so a failed open leaves the component with none.
    CloseDbc();
    if (!IsValidName(strDbcName))
        return false;
    // E.g. "C:\data" becomes "C:/data/", and the source becomes that folder plus the name and
    // ".dbc", quoted as a connection-string value.
    QString folder = QString(strPath).replace(u'\\', u'/');
    if (!folder.endsWith(u'/'))
        folder += u'/';
    try {
        auto connection = std::make_shared<adodb::Connection>();
        connection->SetProvider(QStringLiteral("VFPOLEDB.1"));
        connection->Open(QStringLiteral("Data Source=") +
                         adodb::ConnectionString::QuoteValue(folder + strDbcName + QStringLiteral(".dbc")));
        // Stored only after Open returns, so IsOpen stays false when the open throws.
        m_connection = connection;
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

bool crepair::CloseDbc()
{
    // False when nothing was open.
    if (!m_connection)
        return false;
    // The member is emptied before closing, so a Close that throws still leaves the component
    // closed; false then reports the error.
    const adodb::ConnectionPtr connection = std::move(m_connection);
    m_connection.reset();
    try {
        if (connection->State() == adodb::ObjectStateEnum::Open)
            connection->Close();
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

bool crepair::DropDbcTable(const QString& strTableName)
{
    if (!IsOpen() || !IsValidName(strTableName))
        return false;
    try {
        // Uses the catalog's own spelling, so "Orders" drops a table stored as "orders"; with no
        // match, nothing runs and the answer is false.
        const QString stored = StoredName(strTableName);
        if (stored.isEmpty())
            return false;
        Run(QStringLiteral("DROP TABLE %1").arg(m_connection->Session()->QuoteIdentifier(stored)));
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

bool crepair::CreateDbcTable(const QString& strTableName, const QString& strFieldList, const QString& strKeyField)
{
    const auto fields = ParseFieldList(strFieldList);
    if (!IsOpen() || !IsValidName(strTableName) || !fields)
        return false;
    // A named key must be one of the parsed columns, ignoring case; otherwise nothing is created.
    const bool keyNamed = !strKeyField.isEmpty();
    if (keyNamed && std::none_of(fields->begin(), fields->end(), [&](const FieldClause& f) {
            return f.name.compare(strKeyField, Qt::CaseInsensitive) == 0;
        }))
        return false;
    try {
        adodb::ProviderSession& session = *m_connection->Session();
        QStringList columns;
        for (const FieldClause& f : *fields) {
            QString column = session.QuoteIdentifier(f.name) + u' ' + adodb::foxpro::DeclaredType(f.type) +
                             (f.notNull ? QStringLiteral(" NOT NULL") : QStringLiteral(" NULL"));
            if (keyNamed && f.name.compare(strKeyField, Qt::CaseInsensitive) == 0)
                column += QStringLiteral(" PRIMARY KEY");
            columns << column;
        }
        // The new table gets the lower-case name; StoredName still finds an existing table in any
        // letter case.
        const QString name = strTableName.toLower();
        const QString existing = StoredName(name);
        // Commit is reached only when every Run below returned without throwing.
        adodb::Transaction transaction(m_connection->Session());
        if (existing.isEmpty()) {
            Run(QStringLiteral("CREATE TABLE %1 (%2)").arg(session.QuoteIdentifier(name), columns.join(u',')));
        } else {
            // Build beside the old table, copy the columns both have, then swap.
            QString built = name + QStringLiteral("_rebuilt");
            // Appends underscores until the name is free in the catalog, e.g. "orders_rebuilt",
            // then "orders_rebuilt_".
            while (!StoredName(built).isEmpty())
                built += u'_';
            Run(QStringLiteral("CREATE TABLE %1 (%2)").arg(session.QuoteIdentifier(built), columns.join(u',')));
            QStringList targets;
            QStringList values;
            // Copies only columns that are in both the old table and the new list, matched
            // ignoring case, in the old table's column order; each value is shaped by the old
            // column's type.
            for (const adodb::ColumnInfo& old : session.Columns(existing))
                for (const FieldClause& f : *fields)
                    if (f.name.compare(old.name, Qt::CaseInsensitive) == 0) {
                        targets << session.QuoteIdentifier(f.name);
                        values << CopiedValue(session.QuoteIdentifier(old.name), old, f.type.type);
                    }
            // When no column is shared, no rows are copied and the new table starts empty.
            if (!targets.isEmpty())
                Run(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                        .arg(session.QuoteIdentifier(built), targets.join(u','), values.join(u','),
                             session.QuoteIdentifier(existing)));
            Run(QStringLiteral("DROP TABLE %1").arg(session.QuoteIdentifier(existing)));
            // The built table takes the lower-case name, whatever case the old table's name had.
            Run(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(session.QuoteIdentifier(built), session.QuoteIdentifier(name)));
        }
        transaction.Commit();
        return true;
    } catch (const com::ComError&) {
        return false;
    }
}

bool crepair::IsOpen() const
{
    // Needs both a connection and the Open state, so a connection that was closed elsewhere counts
    // as not open.
    return m_connection && m_connection->State() == adodb::ObjectStateEnum::Open;
}

QString crepair::StoredName(const QString& table) const
{
    // Reads the catalog on every call and returns the first name that matches ignoring case;
    // callers check IsOpen first.
    for (const adodb::CatalogTable& t : m_connection->Session()->Tables())
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return t.name;
    return {};
}

void crepair::Run(const QString& sql) const
{
    // ExecuteNoRecords: these statements return no rows to read.
    m_connection->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
}

}  // namespace dwexrepair
