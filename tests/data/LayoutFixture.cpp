/*
 * Helpers that open a laid-out program database by its file path, run one query or one statement
 * on a fresh connection each call, and read a field's text with surrounding blanks removed.
 */
#include "tests/data/LayoutFixture.h"

#include "platform/adodb/provider/ConnectionString.h"

#include <memory>

namespace datalayout::testing {

adodb::ConnectionPtr OpenDatabase(const QString& path)
{
    auto connection = std::make_shared<adodb::Connection>();
    connection->SetProvider(QStringLiteral("VFPOLEDB.1"));
    // QuoteValue wraps the path, so separators inside a folder name stay part of the Data Source
    // value.
    connection->Open(QStringLiteral("Data Source=") + adodb::ConnectionString::QuoteValue(path));
    return connection;
}

adodb::RecordsetPtr Query(const QString& path, const QString& sql)
{
    const adodb::ConnectionPtr connection = OpenDatabase(path);
    auto rows = std::make_shared<adodb::Recordset>();
    rows->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    rows->Open(sql, connection, adodb::CursorTypeEnum::OpenStatic, adodb::LockTypeEnum::ReadOnly);
    // Closing here works because the client-side cursor already holds the rows, so each Query call
    // needs no open connection afterwards.
    connection->Close();
    return rows;
}

void Execute(const QString& path, const QString& sql)
{
    const adodb::ConnectionPtr connection = OpenDatabase(path);
    connection->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
    connection->Close();
}

QString Text(adodb::Recordset& rows, const QString& field)
{
    return rows.Fields().Item(field).Value().toString().trimmed();
}

}  // namespace datalayout::testing
