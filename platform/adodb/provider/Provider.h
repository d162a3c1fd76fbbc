#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/StoredCell.h"
#include "platform/system/Variant.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace adodb {

// The backend interface of the record-set layer. Everything generic (row storage, pending
// changes, UpdateBatch, filters, sort) lives in the layer; a backend only opens sessions, runs
// statements and queries, handles transactions and answers the catalog. Every failure is raised
// as a com::ComError with the layer's numbers (see AdoErrors.h).

using Row = std::vector<sys::Variant>;

// Takes the values of a row as a cursor reads them, each call standing for the Variant the
// cursor's Fetch would give, so that a large set is stored without a Variant made per value.
class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void Null(int column) = 0;
    virtual void Integer(int column, std::int64_t value) = 0;
    virtual void Real(int column, double value) = 0;
    virtual void Logical(int column, bool value) = 0;
    // A date and time as milliseconds since 1970 in UTC, the zone the layer keeps wall-clock times in.
    virtual void Date(int column, std::int64_t msecs) = 0;
    // UTF-8 text; padTo > 0 when the text is to be blank-padded to that many characters.
    virtual void Text(int column, std::string_view utf8, int padTo) = 0;
    virtual void Value(int column, const sys::Variant& value) = 0;
    // The row's locator, the store's own id of it, from a cursor that gives one with each row
    // (ProviderCursor::LocatesRows); by default not kept.
    virtual void Locator(std::int64_t /*id*/) {}
};

// Rows of one query, read forward only.
class ProviderCursor {
public:
    virtual ~ProviderCursor() = default;
    virtual const std::vector<ColumnInfo>& Columns() const = 0;
    // Whether FetchInto hands over each row's locator beside its values.
    virtual bool LocatesRows() const { return false; }
    // Reads the next row into row (resized to the column count); false after the last row.
    // Texts of fixed-length columns come back blank-padded to their size.
    virtual bool Fetch(Row& row) = 0;
    // Reads the next row into sink, one call a column; false after the last row. A cursor that
    // reads typed values cheaply does so without Fetch.
    virtual bool FetchInto(CellSink& sink)
    {
        if (!Fetch(m_fetched))
            return false;
        for (std::size_t c = 0; c < m_fetched.size(); ++c)
            sink.Value(int(c), m_fetched[c]);
        return true;
    }

private:
    Row m_fetched;  // FetchInto's row, kept from one row to the next
};

// A statement prepared once and run many times with bound parameters ('?' placeholders).
class ProviderStatement {
public:
    virtual ~ProviderStatement() = default;
    // Runs the statement with the given values; returns the number of rows it changed.
    virtual std::int64_t Execute(const Row& parameters) = 0;
    // The same with the values as a client-side set stores them. By default through the
    // Variants they stand for; a provider that binds stored values directly spares making them.
    virtual std::int64_t ExecuteStored(std::span<const StoredCell> parameters)
    {
        Row values;
        values.reserve(parameters.size());
        for (const StoredCell& cell : parameters)
            values.push_back(cell.ToVariant());
        return Execute(values);
    }
    // After a run that raised: whether it left the store as it found it, its transaction still
    // open, so that the rows of a statement of several may be written again one at a time.
    virtual bool FailedWithoutTrace() const { return false; }
    // Whether a run of one row that the store refuses for a rule of its table's own (a check, a
    // unique index, a required column) raises words that name that rule, found again from the
    // row's values at a cost on that failure only, instead of the store's own. By default never.
    virtual void NameRefusals(bool /*on*/) {}
    // After a run with refusals named that raised without trace: whether it was such a refusal.
    // Any other failure (a trigger's own, a full disk, a lock) is none. By default false.
    virtual bool RefusedRow() const { return false; }
    // After a run of a statement of changed rows (ProviderSession::PrepareChangedRows): whether
    // it added a row, for a locator that named no stored row. By default false.
    virtual bool AddedRows() const { return false; }
};

// Stored rows of one table read in the order of their locators, so that a writer can leave alone
// the rows that hold the values it would write already. Made once, it reads range after range.
class ProviderRowScan {
public:
    virtual ~ProviderRowScan() = default;
    // Begins a pass over the stored rows whose locators lie from first to last.
    virtual void Begin(std::int64_t first, std::int64_t last) = 0;
    // Moves on to the stored row of this locator, locators asked for in rising order; false when
    // no stored row has it.
    virtual bool MoveTo(std::int64_t locator) = 0;
    // Whether the row moved to surely holds the cell's value in the scan's column at this place,
    // as the store compares a value written there with the one it holds. False when in doubt.
    virtual bool Holds(std::size_t column, const StoredCell& cell) = 0;
    // Ends the pass: the scan holds nothing of the store while the rows are written.
    virtual void End() = 0;
};

// One open connection to a database.
class ProviderSession {
public:
    virtual ~ProviderSession() = default;

    // Runs a statement that returns no rows; returns the number of rows changed.
    virtual std::int64_t Execute(const QString& sql) = 0;
    // parameterTypes, when given, are the types of the columns the parameters go to (one per
    // '?'), so that dates and fixed-length texts are written in the column's own form.
    virtual std::unique_ptr<ProviderStatement> Prepare(const QString& sql,
                                                       const std::vector<DataTypeEnum>& parameterTypes = {}) = 0;
    // A statement that stores values straight into one table (as a batch write's INSERT and
    // UPDATE do): per parameter, written names the column of table its value is stored in, or
    // is empty for a value that is only compared. A provider may then check those values as they
    // are bound instead of row by row in its store. By default the plainly prepared statement.
    virtual std::unique_ptr<ProviderStatement> PrepareWrite(const QString& sql,
                                                            const std::vector<DataTypeEnum>& parameterTypes,
                                                            const QString& /*table*/, const QStringList& /*written*/)
    {
        return Prepare(sql, parameterTypes);
    }
    virtual std::unique_ptr<ProviderCursor> Query(const QString& sql, const Row& parameters = {}) = 0;
    // The same query for a set whose changes are written back: where the provider can tell
    // which stored row each result row is, the cursor gives its locator, by which a batch write
    // finds the row without a search of the table's key. By default the plain query.
    virtual std::unique_ptr<ProviderCursor> QueryLocating(const QString& sql) { return Query(sql); }
    // A read of table's stored rows by their locators, with the values of its columns given, for
    // a writer that compares its rows with them before it writes. Null where the provider reads
    // no rows this way: its statements then compare every row. By default null.
    virtual std::unique_ptr<ProviderRowScan> ScanRows(const QString& /*table*/,
                                                      const std::vector<ColumnInfo>& /*columns*/)
    {
        return nullptr;
    }
    // What a statement compares a row locator with ("<name> = ?"); empty when rows have none.
    virtual QString RowLocatorName() const { return {}; }
    // Up to how many rows of columns values each a batch write may insert with one statement
    // ("INSERT … VALUES (…), (…), …"). By default one a statement.
    virtual int RowsPerInsert(int /*columns*/) { return 1; }
    // Up to how many changed rows, each with parameters values and found by its locator, a
    // batch write may change with one "UPDATE … FROM (VALUES …)" statement. By default one.
    virtual int RowsPerUpdate(int /*parameters*/) { return 1; }
    // A statement that writes several changed rows of table, each by its values and then its
    // locator, as a change writer makes it: "INSERT INTO t (a, b, <locator>) VALUES (…), (…), …
    // ON CONFLICT (<locator>) DO UPDATE SET a = excluded.a, b = excluded.b WHERE a IS NOT
    // excluded.a OR …". A row whose locator names a stored row changes it where a value differs;
    // any other row is added, and the statement tells so after its run (AddedRows), so that the
    // writer fails the write. Types and written as PrepareWrite's. Null where the provider takes
    // no such statement for table (one the table's triggers would see as an insert): by default.
    virtual std::unique_ptr<ProviderStatement> PrepareChangedRows(const QString& /*sql*/,
                                                                   const std::vector<DataTypeEnum>& /*parameterTypes*/,
                                                                   const QString& /*table*/,
                                                                   const QStringList& /*written*/)
    {
        return nullptr;
    }

    virtual void BeginTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    // The primary-key columns of a table in key order; empty when it has none.
    virtual QStringList PrimaryKeyColumns(const QString& table) = 0;
    virtual std::vector<CatalogTable> Tables() = 0;
    // The columns of a table with types as the provider declares them.
    virtual std::vector<ColumnInfo> Columns(const QString& table) = 0;

    // An identifier written so that the backend reads it as a name and nothing else.
    virtual QString QuoteIdentifier(const QString& name) const = 0;

    // Brings the session back to how it was opened (its lock wait among others), to be used
    // again by another; false when it cannot be, for something is still under way on it (a
    // transaction, a statement not yet ended) that holds a lock or a read of the database. By
    // default false: the session is not used again.
    virtual bool ResetForReuse() { return false; }

    virtual void Close() = 0;

private:
    // Transactions on one session nest: the outermost begins and ends the backend's, the inner
    // ones join it (see Transaction).
    friend class Transaction;
    int m_openTransactions = 0;
    bool m_rollbackOnly = false;  // an inner transaction ended without its commit
};

// What Connection::Open hands to a provider.
struct ConnectionRequest {
    QString provider;          // as set on the connection; may be empty
    QString connectionString;  // as set, or as passed to Open
    int timeoutSeconds = 15;
    QString userId;
    QString password;
};

class Provider {
public:
    virtual ~Provider() = default;
    // Opens a session; raises when the database cannot be opened.
    virtual std::unique_ptr<ProviderSession> Open(const ConnectionRequest& request) = 0;
};

}  // namespace adodb
