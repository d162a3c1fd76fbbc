/*
 * Opens connections to FoxPro containers through the "MSDASQL" provider and builds fresh test
 * stores for the shared recordset suite. OpenFoxPro builds the driver's connection string and
 * opens the connection. FoxProBackend makes a new container for each OpenFresh in its one
 * temporary folder and creates the requested tables there. RunOnFile reaches the same file
 * directly through SQLite, alongside the layer's own connections.
 */
#pragma once

#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "tests/platform/adodb/recordset/RecordsetSuite.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace adodb::suite {

// The FoxPro driver's connection string for a container or free-table folder.
inline QString FoxProConnectionString(const QString& source, bool container)
{
    // SourceType is DBC for a container and DBF for a free-table folder, e.g. ("/tmp/x/test1.dbc",
    // true) gives "SourceDB=/tmp/x/test1.dbc;SourceType=DBC;".
    return QStringLiteral("DRIVER={Microsoft Visual FoxPro Driver};SourceDB=%1;SourceType=%2;Exclusive=No;"
                          "BackgroundFetch=Yes;Collate=Machine;Null=Yes;Deleted=Yes;")
        .arg(source, container ? QStringLiteral("DBC") : QStringLiteral("DBF"));
}

// Runs SQL on a store's file straight through SQLite, beside the layer's connections.
inline void RunOnFile(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this function when the open fails, which is why the function returns
    // void.
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    // The SQLite message is streamed only when one was set, and sqlite3_free accepts the null left
    // on success.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

inline ConnectionPtr OpenFoxPro(const QString& source, bool container = true)
{
    RegisterFoxProProvider();
    auto cn = std::make_shared<Connection>();
    cn->SetProvider(QStringLiteral("MSDASQL"));
    cn->SetConnectionTimeout(15);
    cn->SetConnectionString(FoxProConnectionString(source, container));
    cn->Open();
    return cn;
}

// A fresh container in a temporary folder.
class FoxProBackend : public RecordsetBackend {
public:
    FoxProBackend() { RegisterFoxProProvider(); }

    const QString& Path() const { return m_path; }
    const QTemporaryDir& Dir() const { return m_dir; }

    ConnectionPtr OpenFresh(const std::vector<TableSpec>& tables) override
    {
        // Each call names a new file, test1.dbc and then test2.dbc, so earlier stores are left
        // intact, and m_path names the latest one.
        m_path = m_dir.filePath(QStringLiteral("test%1.dbc").arg(++m_count));
        FoxProDatabase::CreateContainer(m_path);
        auto cn = OpenFoxPro(m_path);
        for (const TableSpec& t : tables) {
            QStringList columns;
            for (const ColumnSpec& c : t.columns) {
                QString type;
                switch (c.kind) {
                case ColumnSpec::Kind::Char: type = QStringLiteral("C(%1)").arg(c.size); break;
                // A Numeric spec of size 10 and scale 2 gives "N(10,2)".
                case ColumnSpec::Kind::Numeric: type = QStringLiteral("N(%1,%2)").arg(c.size).arg(c.scale); break;
                case ColumnSpec::Kind::Integer: type = QStringLiteral("I"); break;
                case ColumnSpec::Kind::Date: type = QStringLiteral("D"); break;
                case ColumnSpec::Kind::Logical: type = QStringLiteral("L"); break;
                case ColumnSpec::Kind::Memo: type = QStringLiteral("M"); break;
                }
                columns << c.name + u' ' + type;
            }
            // Key columns are joined by commas, so {"a","b"} gives "PRIMARY KEY (a,b)".
            if (!t.primaryKey.isEmpty())
                columns << QStringLiteral("PRIMARY KEY (%1)").arg(t.primaryKey.join(u','));
            cn->Execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(t.name, columns.join(QStringLiteral(", "))), nullptr, 128);
        }
        return cn;
    }

    // Reopens the container made by the last OpenFresh, so a test can check what an earlier
    // connection stored.
    ConnectionPtr OpenAgain() override { return OpenFoxPro(m_path); }

private:
    // Each container lives in this folder, which lasts as long as the backend.
    QTemporaryDir m_dir;
    QString m_path;
    int m_count = 0;
};

}  // namespace adodb::suite
