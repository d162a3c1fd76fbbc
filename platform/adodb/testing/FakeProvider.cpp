/*
 * Test provider that may wrap an inner provider. Open logs the request, may raise an injected
 * failure, and returns a FakeSession that shares ownership of this provider. Sessions and prepared
 * statements record each call and check the failure table before doing anything else. They then
 * forward to the inner object or, with none, answer from the canned results, keys, tables and
 * affected-row count. All logs and tables are guarded by m_mutex, and errors are raised only after
 * it is released. ScopedProvider swaps this provider into the registry for chosen backends and
 * restores the earlier entries.
 */
#include "platform/adodb/testing/FakeProvider.h"

#include "platform/adodb/types/AdoErrors.h"

namespace adodb::testing {

namespace {
// SetResult and Query both key by this, so " select 1" and "SELECT 1 " find the same canned
// result.
QString ResultKey(const QString& sql)
{
    return sql.trimmed().toUpper();
}

class CannedCursor : public ProviderCursor {
public:
    explicit CannedCursor(FakeProvider::Result result) : m_result(std::move(result)) {}
    const std::vector<ColumnInfo>& Columns() const override { return m_result.columns; }
    bool Fetch(Row& row) override
    {
        if (m_next >= m_result.rows.size())
            return false;
        // The canned row is copied, then resized to the column count, so a short row gets default
        // values and a long one is cut.
        row = m_result.rows[m_next++];
        row.resize(m_result.columns.size());
        return true;
    }

private:
    FakeProvider::Result m_result;
    std::size_t m_next = 0;
};
}  // namespace

// A session that records and injects failures, then passes on to the inner session or answers
// from the canned results.
class FakeSession : public ProviderSession {
public:
    FakeSession(std::shared_ptr<FakeProvider> owner, std::unique_ptr<ProviderSession> inner)
        : m_owner(std::move(owner)), m_inner(std::move(inner))
    {
    }

    std::int64_t Execute(const QString& sql) override
    {
        // Recorded before the failure check, so a statement that raises still appears in
        // Statements().
        m_owner->Record(FakeProvider::StatementCall::Kind::Execute, sql, {});
        m_owner->CheckFailure(sql);
        if (m_inner)
            return m_inner->Execute(sql);
        // Lock needed because the count is owner state shared by every session.
        const std::lock_guard lock(m_owner->m_mutex);
        return m_owner->m_affectedRows;
    }

    std::unique_ptr<ProviderStatement> Prepare(const QString& sql, const std::vector<DataTypeEnum>& types) override;

    std::unique_ptr<ProviderCursor> Query(const QString& sql, const Row& parameters) override
    {
        m_owner->Record(FakeProvider::StatementCall::Kind::Query, sql, parameters);
        m_owner->CheckFailure(sql);
        if (m_inner)
            return m_inner->Query(sql, parameters);
        const std::lock_guard lock(m_owner->m_mutex);
        const auto it = m_owner->m_results.find(ResultKey(sql));
        // Unmatched SQL gets an empty Result: no columns, and the first Fetch returns false.
        return std::make_unique<CannedCursor>(it == m_owner->m_results.end() ? FakeProvider::Result{} : it->second);
    }

    void BeginTransaction() override
    {
        m_owner->LogTransaction(QStringLiteral("BEGIN"));
        if (m_inner)
            m_inner->BeginTransaction();
    }
    void Commit() override
    {
        m_owner->LogTransaction(QStringLiteral("COMMIT"));
        // Logged before the injected failure, so the log shows COMMIT even when it raises and the
        // inner commit is never reached.
        m_owner->CheckCommitFailure();
        if (m_inner)
            m_inner->Commit();
    }
    void Rollback() override
    {
        m_owner->LogTransaction(QStringLiteral("ROLLBACK"));
        if (m_inner)
            m_inner->Rollback();
    }

    QStringList PrimaryKeyColumns(const QString& table) override
    {
        {
            const std::lock_guard lock(m_owner->m_mutex);
            const auto it = m_owner->m_keys.find(table.toUpper());
            if (it != m_owner->m_keys.end())
                return it->second;
        }
        return m_inner ? m_inner->PrimaryKeyColumns(table) : QStringList();
    }
    std::vector<CatalogTable> Tables() override
    {
        if (m_inner)
            return m_inner->Tables();
        const std::lock_guard lock(m_owner->m_mutex);
        return m_owner->m_tables;
    }
    std::vector<ColumnInfo> Columns(const QString& table) override
    {
        if (m_inner)
            return m_inner->Columns(table);
        // Without an inner session there are no canned columns, so every table is reported
        // missing.
        RaiseError(errors::NoSuchTable, QStringLiteral("no such table: %1").arg(table));
    }
    QString QuoteIdentifier(const QString& name) const override
    {
        return m_inner ? m_inner->QuoteIdentifier(name) : name;
    }
    // Without an inner session a session is never reusable.
    bool ResetForReuse() override { return m_inner && m_inner->ResetForReuse(); }
    void Close() override
    {
        if (m_inner)
            m_inner->Close();
    }

private:
    friend class FakeStatement;
    std::shared_ptr<FakeProvider> m_owner;
    std::unique_ptr<ProviderSession> m_inner;
};

class FakeStatement : public ProviderStatement {
public:
    FakeStatement(std::shared_ptr<FakeProvider> owner, QString sql, std::unique_ptr<ProviderStatement> inner)
        : m_owner(std::move(owner)), m_sql(std::move(sql)), m_inner(std::move(inner))
    {
    }
    std::int64_t Execute(const Row& parameters) override
    {
        m_owner->Record(FakeProvider::StatementCall::Kind::Prepared, m_sql, parameters);
        m_owner->CheckFailure(m_sql);
        if (m_inner)
            return m_inner->Execute(parameters);
        const std::lock_guard lock(m_owner->m_mutex);
        return m_owner->m_affectedRows;
    }

private:
    std::shared_ptr<FakeProvider> m_owner;
    QString m_sql;
    std::unique_ptr<ProviderStatement> m_inner;
};

std::unique_ptr<ProviderStatement> FakeSession::Prepare(const QString& sql, const std::vector<DataTypeEnum>& types)
{
    // The inner statement is prepared now, but nothing is recorded until Execute runs.
    return std::make_unique<FakeStatement>(m_owner, sql, m_inner ? m_inner->Prepare(sql, types) : nullptr);
}

FakeProvider::FakeProvider(std::shared_ptr<Provider> inner) : m_inner(std::move(inner)) {}

std::unique_ptr<ProviderSession> FakeProvider::Open(const ConnectionRequest& request)
{
    {
        const std::lock_guard lock(m_mutex);
        // Logged before the failure check, so a failed open still shows in Opens().
        m_opens.push_back({request.provider, request.connectionString, request.timeoutSeconds, request.userId,
                           request.password});
    }
    CheckOpenFailure();
    // shared_from_this needs this provider to be owned by a shared_ptr; each session keeps it
    // alive.
    return std::make_unique<FakeSession>(shared_from_this(), m_inner ? m_inner->Open(request) : nullptr);
}

std::vector<FakeProvider::OpenCall> FakeProvider::Opens() const
{
    const std::lock_guard lock(m_mutex);
    return m_opens;
}

std::vector<FakeProvider::StatementCall> FakeProvider::Statements() const
{
    const std::lock_guard lock(m_mutex);
    return m_statements;
}

QStringList FakeProvider::StatementTexts() const
{
    const std::lock_guard lock(m_mutex);
    QStringList texts;
    for (const auto& s : m_statements)
        texts << s.sql;
    return texts;
}

QStringList FakeProvider::TransactionLog() const
{
    const std::lock_guard lock(m_mutex);
    return m_transactions;
}

void FakeProvider::ClearLog()
{
    const std::lock_guard lock(m_mutex);
    m_opens.clear();
    m_statements.clear();
    m_transactions.clear();
}

void FakeProvider::FailOpen(std::int32_t number, const QString& description, int times)
{
    const std::lock_guard lock(m_mutex);
    // times 0 never fires, a positive count fires that many opens, and a negative one fires on
    // every open.
    m_openFailure = Failure{QString(), number, description, times};
}

void FakeProvider::FailStatement(const QString& fragment, std::int32_t number, const QString& description, int times)
{
    const std::lock_guard lock(m_mutex);
    m_failures.push_back(Failure{fragment, number, description, times});
}

void FakeProvider::FailCommit(std::int32_t number, const QString& description)
{
    const std::lock_guard lock(m_mutex);
    // Armed for exactly one commit.
    m_commitFailure = Failure{QString(), number, description, 1};
}

void FakeProvider::SetResult(const QString& sql, Result result)
{
    const std::lock_guard lock(m_mutex);
    m_results[ResultKey(sql)] = std::move(result);
}

void FakeProvider::SetPrimaryKey(const QString& table, const QStringList& columns)
{
    const std::lock_guard lock(m_mutex);
    m_keys[table.toUpper()] = columns;
}

void FakeProvider::SetTables(std::vector<CatalogTable> tables)
{
    const std::lock_guard lock(m_mutex);
    m_tables = std::move(tables);
}

void FakeProvider::SetAffectedRows(std::int64_t rows)
{
    const std::lock_guard lock(m_mutex);
    m_affectedRows = rows;
}

void FakeProvider::Record(StatementCall::Kind kind, const QString& sql, const Row& parameters)
{
    const std::lock_guard lock(m_mutex);
    m_statements.push_back({kind, sql, parameters});
}

void FakeProvider::CheckFailure(const QString& sql)
{
    // number stays 0 when nothing matched, so an entry whose number is 0 raises nothing.
    std::int32_t number = 0;
    QString description;
    {
        const std::lock_guard lock(m_mutex);
        for (Failure& f : m_failures) {
            // The first entry with times left whose fragment occurs in sql wins; an empty fragment
            // matches every text, and a negative count is never decremented.
            if (f.times == 0 || !sql.contains(f.fragment, Qt::CaseInsensitive))
                continue;
            if (f.times > 0)
                --f.times;
            number = f.number;
            description = f.description;
            break;
        }
    }
    // Raised after the lock is released, so a caught error leaves the mutex free for the next
    // call.
    if (number != 0)
        RaiseError(number, description, QStringLiteral("FakeProvider"));
}

void FakeProvider::Fire(Failure& failure)
{
    std::int32_t number = 0;
    QString description;
    {
        const std::lock_guard lock(m_mutex);
        // m_openFailure and m_commitFailure start with times 0, so nothing fires until FailOpen or
        // FailCommit arms them.
        if (failure.times != 0) {
            if (failure.times > 0)
                --failure.times;
            number = failure.number;
            description = failure.description;
        }
    }
    if (number != 0)
        RaiseError(number, description, QStringLiteral("FakeProvider"));
}

void FakeProvider::CheckOpenFailure()
{
    Fire(m_openFailure);
}

void FakeProvider::CheckCommitFailure()
{
    Fire(m_commitFailure);
}

void FakeProvider::LogTransaction(const QString& step)
{
    const std::lock_guard lock(m_mutex);
    m_transactions << step;
}

ScopedProvider::ScopedProvider(std::shared_ptr<Provider> provider, std::vector<ProviderRegistry::Backend> backends)
{
    auto& registry = ProviderRegistry::instance();
    for (const auto backend : backends) {
        // Saves each backend's earlier provider before overwriting it, so the destructor can put
        // it back.
        m_saved.emplace_back(backend, registry.Registered(backend));
        registry.Register(backend, provider);
    }
}

ScopedProvider::~ScopedProvider()
{
    auto& registry = ProviderRegistry::instance();
    // Restores the saved providers in the order they were replaced.
    for (const auto& [backend, previous] : m_saved)
        registry.Register(backend, previous);
}

}  // namespace adodb::testing
