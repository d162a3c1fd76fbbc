#pragma once

#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/provider/ProviderRegistry.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace adodb::testing {

// A provider for tests. It records every open (provider, connection string, time-out) and
// every statement (with its bound parameters), answers queries with canned results, and
// raises chosen error numbers. Given an inner provider, it passes everything on to it (after
// recording and failure injection), so a test can watch real work on a real database.
class FakeProvider : public Provider, public std::enable_shared_from_this<FakeProvider> {
public:
    struct OpenCall {
        QString provider;
        QString connectionString;
        int timeoutSeconds = 0;
        QString userId;
        QString password;
    };
    struct StatementCall {
        enum class Kind { Execute, Prepared, Query };
        Kind kind;
        QString sql;
        Row parameters;
    };
    struct Result {
        std::vector<ColumnInfo> columns;
        std::vector<Row> rows;
    };

    explicit FakeProvider(std::shared_ptr<Provider> inner = nullptr);

    std::unique_ptr<ProviderSession> Open(const ConnectionRequest& request) override;

    // What the provider saw.
    std::vector<OpenCall> Opens() const;
    std::vector<StatementCall> Statements() const;
    // The SQL texts of every statement, query and prepared-statement run, in order.
    QStringList StatementTexts() const;
    QStringList TransactionLog() const;  // "BEGIN", "COMMIT", "ROLLBACK"
    void ClearLog();

    // The next `times` opens raise (number, description); times < 0: every open.
    void FailOpen(std::int32_t number, const QString& description, int times = 1);
    // Statements, queries and prepared runs whose text contains `fragment` raise;
    // times < 0: every time.
    void FailStatement(const QString& fragment, std::int32_t number, const QString& description, int times = -1);
    // The next commit raises.
    void FailCommit(std::int32_t number, const QString& description);
    // Without an inner provider: the rows a query whose text equals sql (ignoring letter
    // case and blanks at either end) returns; other queries return no column and no row.
    void SetResult(const QString& sql, Result result);
    void SetPrimaryKey(const QString& table, const QStringList& columns);
    void SetTables(std::vector<CatalogTable> tables);
    // Without an inner provider: the number of changed rows statements report (default 1).
    void SetAffectedRows(std::int64_t rows);

private:
    friend class FakeSession;
    friend class FakeStatement;
    struct Failure {
        QString fragment;
        std::int32_t number = 0;
        QString description;
        int times = 0;
    };
    void Record(StatementCall::Kind kind, const QString& sql, const Row& parameters);
    void CheckFailure(const QString& sql);
    void Fire(Failure& failure);  // raises it once more when it has times left
    void CheckOpenFailure();
    void LogTransaction(const QString& step);
    void CheckCommitFailure();

    std::shared_ptr<Provider> m_inner;
    mutable std::mutex m_mutex;
    std::vector<OpenCall> m_opens;
    std::vector<StatementCall> m_statements;
    QStringList m_transactions;
    std::vector<Failure> m_failures;
    Failure m_openFailure;
    Failure m_commitFailure;
    std::map<QString, Result> m_results;
    std::map<QString, QStringList> m_keys;
    std::vector<CatalogTable> m_tables;
    std::int64_t m_affectedRows = 1;
};

// Installs a provider for the listed backends for its lifetime and puts the earlier ones back.
class ScopedProvider {
public:
    ScopedProvider(std::shared_ptr<Provider> provider,
                   std::vector<ProviderRegistry::Backend> backends = {ProviderRegistry::Backend::FoxPro,
                                                                      ProviderRegistry::Backend::Odbc});
    ~ScopedProvider();
    ScopedProvider(const ScopedProvider&) = delete;
    ScopedProvider& operator=(const ScopedProvider&) = delete;

private:
    std::vector<std::pair<ProviderRegistry::Backend, std::shared_ptr<Provider>>> m_saved;
};

}  // namespace adodb::testing
