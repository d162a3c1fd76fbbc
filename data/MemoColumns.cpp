#include "data/MemoColumns.h"

#include "platform/adodb/Connection.h"
#include "platform/adodb/ConnectionString.h"
#include "platform/adodb/Recordset.h"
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

QString CreateStatement(const QStringList& statements, const QString& table)
{
    const QRegularExpression create(QStringLiteral(R"(^CREATE\s+TABLE\s+%1\s*\()").arg(table),
                                    QRegularExpression::CaseInsensitiveOption);
    for (const QString& statement : statements) {
        if (create.match(statement).hasMatch())
            return statement;
    }
    throw com::ComError(com::errors::Unspecified, Source,
                        QStringLiteral("The scripts hold no CREATE TABLE statement of %1.").arg(table));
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
        QStringList copied = FirstColumn(
            connection, QStringLiteral("SELECT name FROM pragma_table_info('%1') ORDER BY cid").arg(column.table));
        const QString into = copied.join(QLatin1Char(','));
        for (QString& name : copied) {
            if (name.compare(column.column, Qt::CaseInsensitive) == 0)
                name = QStringLiteral("rtrim(%1)").arg(name);
        }
        const QString narrow = column.table + QStringLiteral("_narrow");
        Execute(*connection, QStringLiteral("BEGIN TRANSACTION"));
        try {
            Execute(*connection, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(column.table, narrow));
            Execute(*connection, CreateStatement(statements, column.table));
            Execute(*connection, QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                                     .arg(column.table, into, copied.join(QLatin1Char(',')), narrow));
            Execute(*connection, QStringLiteral("DROP TABLE %1").arg(narrow));
            Execute(*connection, QStringLiteral("END TRANSACTION"));
        } catch (...) {
            Execute(*connection, QStringLiteral("ROLLBACK"));
            throw;
        }
        connection->Close();
        widened << column.table;
    }
    return widened;
}

}  // namespace datalayout
