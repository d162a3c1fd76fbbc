#pragma once

// A provider session and its statements and scans that count what a writer asks of them.
#include "platform/adodb/provider/Provider.h"

#include <memory>
#include <span>
#include <utility>

namespace adodb::suite {

// A statement that counts its runs.
class CountedStatement : public ProviderStatement {
public:
    CountedStatement(std::unique_ptr<ProviderStatement> inner, int& runs) : m_inner(std::move(inner)), m_runs(runs) {}
    std::int64_t Execute(const Row& parameters) override
    {
        ++m_runs;
        return m_inner->Execute(parameters);
    }
    std::int64_t ExecuteStored(std::span<const StoredCell> parameters) override
    {
        ++m_runs;
        return m_inner->ExecuteStored(parameters);
    }
    bool FailedWithoutTrace() const override { return m_inner->FailedWithoutTrace(); }
    void NameRefusals(bool on) override { m_inner->NameRefusals(on); }
    bool RefusedRow() const override { return m_inner->RefusedRow(); }
    bool AddedRows() const override { return m_inner->AddedRows(); }

private:
    std::unique_ptr<ProviderStatement> m_inner;
    int& m_runs;
};

// A scan that counts its passes and the rows it is asked for.
class CountedScan : public ProviderRowScan {
public:
    CountedScan(std::unique_ptr<ProviderRowScan> inner, int& passes, int& moves)
        : m_inner(std::move(inner)), m_passes(passes), m_moves(moves)
    {
    }
    void Begin(std::int64_t first, std::int64_t last) override
    {
        ++m_passes;
        m_inner->Begin(first, last);
    }
    bool MoveTo(std::int64_t locator) override
    {
        ++m_moves;
        return m_inner->MoveTo(locator);
    }
    bool Holds(std::size_t column, const StoredCell& cell) override { return m_inner->Holds(column, cell); }
    void End() override { m_inner->End(); }

private:
    std::unique_ptr<ProviderRowScan> m_inner;
    int& m_passes;
    int& m_moves;
};

// The FoxPro session, telling how often its writes ran and its rows were read. With groups, it
// takes the provider's statements of several changed rows; without, each changed row is written
// alone. New rows go in the provider's groups either way.
class CountingSession : public ProviderSession {
public:
    explicit CountingSession(ProviderSession& inner, bool groups = false) : m_inner(inner), m_groups(groups) {}

    int groupWrites = 0;  // runs of the statements that write a group of changed rows
    int writes = 0;     // runs of the statements that write rows
    int scans = 0;      // passes over stored rows begun
    int rowsAsked = 0;  // rows those reads were asked for

    std::int64_t Execute(const QString& sql) override { return m_inner.Execute(sql); }
    std::unique_ptr<ProviderStatement> Prepare(const QString& sql, const std::vector<DataTypeEnum>& types) override
    {
        return m_inner.Prepare(sql, types);
    }
    std::unique_ptr<ProviderStatement> PrepareWrite(const QString& sql, const std::vector<DataTypeEnum>& types,
                                                    const QString& table, const QStringList& written) override
    {
        return std::make_unique<CountedStatement>(m_inner.PrepareWrite(sql, types, table, written), writes);
    }
    std::unique_ptr<ProviderStatement> PrepareChangedRows(const QString& sql, const std::vector<DataTypeEnum>& types,
                                                          const QString& table, const QStringList& written) override
    {
        std::unique_ptr<ProviderStatement> statement = m_inner.PrepareChangedRows(sql, types, table, written);
        if (!statement)
            return nullptr;
        return std::make_unique<CountedStatement>(std::move(statement), groupWrites);
    }
    int RowsPerUpdate(int parameters) override { return m_groups ? m_inner.RowsPerUpdate(parameters) : 1; }
    int RowsPerInsert(int columns) override { return m_inner.RowsPerInsert(columns); }
    std::unique_ptr<ProviderCursor> Query(const QString& sql, const Row& parameters) override
    {
        return m_inner.Query(sql, parameters);
    }
    std::unique_ptr<ProviderRowScan> ScanRows(const QString& table, const std::vector<ColumnInfo>& columns) override
    {
        std::unique_ptr<ProviderRowScan> scan = m_inner.ScanRows(table, columns);
        if (!scan)
            return nullptr;
        return std::make_unique<CountedScan>(std::move(scan), scans, rowsAsked);
    }
    QString RowLocatorName() const override { return m_inner.RowLocatorName(); }
    void BeginTransaction() override { m_inner.BeginTransaction(); }
    void Commit() override { m_inner.Commit(); }
    void Rollback() override { m_inner.Rollback(); }
    QStringList PrimaryKeyColumns(const QString& table) override { return m_inner.PrimaryKeyColumns(table); }
    std::vector<CatalogTable> Tables() override { return m_inner.Tables(); }
    std::vector<ColumnInfo> Columns(const QString& table) override { return m_inner.Columns(table); }
    QString QuoteIdentifier(const QString& name) const override { return m_inner.QuoteIdentifier(name); }
    void Close() override {}

private:
    ProviderSession& m_inner;
    bool m_groups;
};

}  // namespace adodb::suite
