#pragma once

#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/foxpro/SqliteHandles.h"
#include "platform/adodb/foxpro/WriteChecks.h"

#include <QString>
#include <functional>
#include <memory>

namespace adodb::foxpro {

class StoreChecks;
class TransactionState;

// An open FoxPro database: one SQLite file, with the dialect shim and the FoxPro functions on
// its connection.
class FoxProSession : public ProviderSession {
public:
    // Opens an existing store; raises E_FAIL when it is missing or no database.
    FoxProSession(const QString& file, int timeoutSeconds);

    std::int64_t Execute(const QString& sql) override;
    std::unique_ptr<ProviderStatement> Prepare(const QString& sql,
                                               const std::vector<DataTypeEnum>& parameterTypes) override;
    std::unique_ptr<ProviderStatement> PrepareWrite(const QString& sql, const std::vector<DataTypeEnum>& parameterTypes,
                                                    const QString& table, const QStringList& written) override;
    std::unique_ptr<ProviderStatement> PrepareChangedRows(const QString& sql,
                                                          const std::vector<DataTypeEnum>& parameterTypes,
                                                          const QString& table, const QStringList& written) override;
    std::unique_ptr<ProviderCursor> Query(const QString& sql, const Row& parameters) override;
    std::unique_ptr<ProviderCursor> QueryLocating(const QString& sql) override;
    std::unique_ptr<ProviderRowScan> ScanRows(const QString& table, const std::vector<ColumnInfo>& columns) override;
    QString RowLocatorName() const override;
    int RowsPerInsert(int columns) override;
    int RowsPerUpdate(int parameters) override { return RowsPerInsert(parameters); }
    void BeginTransaction() override;
    void Commit() override;
    void Rollback() override;
    QStringList PrimaryKeyColumns(const QString& table) override;
    std::vector<CatalogTable> Tables() override;
    std::vector<ColumnInfo> Columns(const QString& table) override;
    QString QuoteIdentifier(const QString& name) const override;
    bool ResetForReuse() override;
    void Close() override;

private:
    sqlite3* Db() const;
    StatementHandle PrepareOne(const QByteArray& sql, const char** tail) const;
    // The one statement of sql; raises for none or several.
    StatementHandle PrepareSingle(const QString& sql) const;
    // Turns the store's checks off before a write statement of values values is prepared that
    // checks may vouch for, as its runs with fitting values turn them: it is then prepared once,
    // not again at its first run. Whatever runs next turns them on as it needs.
    void PrepareAsRunWith(const WriteChecks& checks, std::size_t values);
    // Whether a trigger of the main or temporary schema is on table.
    bool HasTriggers(const QString& table) const;
    // Calls row for each column the table declares, in order; raises for a table the database
    // does not hold and for a failed read.
    void ForEachTableColumn(const QString& table, const std::function<void(sqlite3_stmt*)>& row) const;

    DatabaseHandle m_db;
    std::shared_ptr<StoreChecks> m_storeChecks;
    // The tables its write statements are checked by, read once while the schema stays.
    KeptWriteChecks m_writeChecks;
    std::shared_ptr<TransactionState> m_transaction;
    QString m_file;
    // How long a statement waits for another connection's lock, as opened.
    int m_lockWaitMs = 0;
};

// Raises the layer's error for a SQLite failure on db.
[[noreturn]] void RaiseSqlite(sqlite3* db, int rc, const QString& context = {});
// The same for the failure rc with SQLite's message for it, read before anything else ran.
[[noreturn]] void RaiseSqliteMessage(int rc, const QString& message);

}  // namespace adodb::foxpro
