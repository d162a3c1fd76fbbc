#include "data/MemoColumns.h"

#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/DialectShim.h"
#include "platform/component/ComError.h"

#include <QRegularExpression>
#include <memory>

namespace datalayout {

namespace {

const QString Source = QStringLiteral("MemoColumns");

std::shared_ptr<adodb::Connection> Open(const QString& path)
{
    auto connection = std::make_shared<adodb::Connection>();
    connection->SetProvider(QStringLiteral("VFPOLEDB.1"));
    connection->Open(QStringLiteral("Data Source=") + adodb::ConnectionString::QuoteValue(path));
    return connection;
}

void Execute(adodb::Connection& connection, const QString& sql)
{
    connection.Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
}

// The rows of a query as texts of their first column.
QStringList FirstColumn(const std::shared_ptr<adodb::Connection>& connection, const QString& sql)
{
    adodb::Recordset rows;
    rows.Open(sql, connection);
    QStringList values;
    for (; !rows.IsEOF(); rows.MoveNext())
        values << rows.Fields()[0].Value().toString();
    return values;
}

// A text as an SQL literal.
QString Literal(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// A name as an SQL identifier.
QString Identifier(QString name)
{
    return QLatin1Char('"') + name.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

com::ComError LayoutError(const QString& description)
{
    return com::ComError(com::errors::Unspecified, Source, description);
}

QRegularExpression CreateTableOf(const QString& table)
{
    return QRegularExpression(QStringLiteral(R"(^(CREATE\s+TABLE\s+)%1(\s*\())").arg(QRegularExpression::escape(table)),
                              QRegularExpression::CaseInsensitiveOption);
}

QString CreateStatement(const QStringList& statements, const QString& table)
{
    const QRegularExpression create = CreateTableOf(table);
    for (const QString& statement : statements) {
        if (create.match(statement).hasMatch())
            return statement;
    }
    throw LayoutError(QStringLiteral("The scripts hold no CREATE TABLE statement of %1.").arg(table));
}

// Whether the database holds an object (table, view, index or trigger) of that name.
bool HoldsName(const std::shared_ptr<adodb::Connection>& connection, const QString& name)
{
    return !FirstColumn(connection,
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = %1 COLLATE NOCASE").arg(Literal(name)))
                .isEmpty();
}

// Whether a setting of the connection that a PRAGMA of that name reads is on.
bool SettingOn(const std::shared_ptr<adodb::Connection>& connection, const QString& pragma)
{
    const QStringList value = FirstColumn(connection, QStringLiteral("SELECT * FROM pragma_%1").arg(pragma));
    return !value.isEmpty() && value.first() != QLatin1String("0");
}

void SetSetting(adodb::Connection& connection, const QString& pragma, bool on)
{
    Execute(connection,
            QStringLiteral("PRAGMA %1 = %2").arg(pragma, on ? QStringLiteral("ON") : QStringLiteral("OFF")));
}

// Makes the table again by its script's statement, as SQLite's documentation of ALTER TABLE makes
// a change it has no statement for ("Making Other Kinds Of Table Schema Changes"), so that every
// object that names the table is kept: with enforced foreign keys off, in one transaction, the
// text of the table's own indexes and triggers is read; a new table is made under a name of its
// own and the rows copied into it, each keeping its row id, the memo column's trailing blanks
// dropped; the table is dropped (its indexes and triggers with it) and the new one renamed to its
// name; the indexes and triggers are made again of their own texts. The rename is the one of
// SQLite before 3.25 (legacy_alter_table), which leaves the views and the triggers of other tables
// that name the table as they are: they name it still, and it is there again once the rename is
// done. (The rename of 3.25 on would check every view and trigger against a schema that for the
// moment lacks the table, and refuse.) The foreign keys are checked before the transaction
// commits, when they are enforced.
void Remake(const std::shared_ptr<adodb::Connection>& connection, const MemoColumn& column, const QString& create)
{
    const bool foreignKeys = SettingOn(connection, QStringLiteral("foreign_keys"));
    const bool legacyRename = SettingOn(connection, QStringLiteral("legacy_alter_table"));
    // Enforced foreign keys can only be turned off outside a transaction.
    if (foreignKeys)
        SetSetting(*connection, QStringLiteral("foreign_keys"), false);
    bool begun = false;
    try {
        Execute(*connection, QStringLiteral("BEGIN TRANSACTION"));
        begun = true;
        const QString table = column.table;
        // The indexes and triggers the table's drop takes along, in the order they were made; the
        // indexes of its own constraints (without a text) come again with the table.
        const QStringList kept = FirstColumn(
            connection, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = %1 COLLATE NOCASE AND type IN "
                                       "('index', 'trigger') AND sql IS NOT NULL ORDER BY rowid")
                            .arg(Literal(table)));
        // Each is made again of its own text, which the provider's dialect must leave as it is.
        for (const QString& sql : kept) {
            if (adodb::foxpro::DialectShim::Translate(sql) != sql)
                throw LayoutError(
                    QStringLiteral("the provider cannot make this object of the table again as it is: %1").arg(sql));
        }
        QString widened = table + QStringLiteral("_widened");
        while (HoldsName(connection, widened))
            widened += QLatin1Char('_');

        QStringList copied = FirstColumn(
            connection, QStringLiteral("SELECT name FROM pragma_table_info(%1) ORDER BY cid").arg(Literal(table)));
        // The row id under a name no column takes.
        QString rowId;
        for (const QString& name : {QStringLiteral("rowid"), QStringLiteral("_rowid_"), QStringLiteral("oid")}) {
            if (!copied.contains(name, Qt::CaseInsensitive)) {
                rowId = name;
                break;
            }
        }
        QStringList into;
        QStringList from;
        if (!rowId.isEmpty()) {
            into << rowId;
            from << rowId;
        }
        for (const QString& name : copied) {
            into << Identifier(name);
            from << (name.compare(column.column, Qt::CaseInsensitive) == 0
                         ? QStringLiteral("rtrim(%1)").arg(Identifier(name))
                         : Identifier(name));
        }

        Execute(*connection, QString(create).replace(CreateTableOf(table), QStringLiteral("\\1%1\\2").arg(widened)));
        Execute(*connection, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                 .arg(Identifier(widened), into.join(QLatin1Char(',')), from.join(QLatin1Char(',')),
                                      Identifier(table)));
        Execute(*connection, QStringLiteral("DROP TABLE %1").arg(Identifier(table)));
        SetSetting(*connection, QStringLiteral("legacy_alter_table"), true);
        Execute(*connection, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Identifier(widened), Identifier(table)));
        SetSetting(*connection, QStringLiteral("legacy_alter_table"), legacyRename);
        for (const QString& sql : kept)
            Execute(*connection, sql);
        if (foreignKeys && !FirstColumn(connection, QStringLiteral("SELECT * FROM pragma_foreign_key_check")).isEmpty())
            throw LayoutError(QStringLiteral("its rows would break a foreign key."));
        Execute(*connection, QStringLiteral("END TRANSACTION"));
    } catch (...) {
        // The first failure is the one told: the connection is closed after it whatever follows.
        try {
            if (begun)
                Execute(*connection, QStringLiteral("ROLLBACK"));
            SetSetting(*connection, QStringLiteral("legacy_alter_table"), legacyRename);
            if (foreignKeys)
                SetSetting(*connection, QStringLiteral("foreign_keys"), true);
        } catch (const com::ComError&) {
        }
        throw;
    }
    if (foreignKeys)
        SetSetting(*connection, QStringLiteral("foreign_keys"), true);
}

}  // namespace

const std::vector<MemoColumn>& MemoColumns::Columns()
{
    static const std::vector<MemoColumn> columns = {
        {QStringLiteral("slink"), QStringLiteral("dlinkfile"), QStringLiteral("dllocation")},
        {QStringLiteral("tarn"), QStringLiteral("ifile"), QStringLiteral("fileloc")},
    };
    return columns;
}

bool MemoColumns::HoldsAsMemo(const QString& path, const MemoColumn& column)
{
    const QStringList types = FirstColumn(
        Open(path),
        QStringLiteral("SELECT type FROM pragma_table_info('%1') WHERE name = '%2'").arg(column.table, column.column));
    // A table without the column is none of an earlier build's: it is left alone.
    return types.isEmpty() || types.first().compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0;
}

QStringList MemoColumns::Widen(const QString& path, const QString& database, const QStringList& statements)
{
    QStringList widened;
    for (const MemoColumn& column : Columns()) {
        if (column.database != database || HoldsAsMemo(path, column))
            continue;
        const std::shared_ptr<adodb::Connection> connection = Open(path);
        try {
            Remake(connection, column, CreateStatement(statements, column.table));
        } catch (const com::ComError& error) {
            throw error.withDescription(QStringLiteral("The table %1 of %2 cannot take its memo column %3 and was left "
                                                       "as it was: %4")
                                            .arg(column.table, path, column.column, error.description()));
        }
        connection->Close();
        widened << column.table;
    }
    return widened;
}

}  // namespace datalayout
