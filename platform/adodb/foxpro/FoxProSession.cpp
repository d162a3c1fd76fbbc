#include "platform/adodb/foxpro/FoxProSession.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/IsoDateText.h"
#include "platform/adodb/rows/ServerRow.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ConnectionSettings.h"
#include "platform/adodb/foxpro/DialectShim.h"
#include "platform/adodb/foxpro/FoxProFunctions.h"
#include "platform/adodb/foxpro/FoxProRowScan.h"
#include "platform/adodb/foxpro/FoxProTypes.h"
#include "platform/adodb/foxpro/RowLocatorQuery.h"
#include "platform/adodb/foxpro/RowRefusal.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"
#include "platform/adodb/foxpro/StatementRows.h"
#include "platform/adodb/foxpro/StoreChecks.h"
#include "platform/adodb/foxpro/StoredCellBinder.h"
#include "platform/adodb/foxpro/TransactionState.h"
#include "platform/adodb/foxpro/WriteChecks.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace adodb::foxpro {

void RaiseSqlite(sqlite3* db, int rc, const QString& context)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    RaiseSqliteMessage(rc, context.isEmpty() ? message : message + QStringLiteral(" (") + context + u')');
}

void RaiseSqliteMessage(int rc, const QString& description)
{
    const QString& message = description;
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        RaiseError(errors::IntegrityViolation, description);
    case SQLITE_ERROR:
    case SQLITE_RANGE:
        if (message.startsWith(QLatin1String("no such table")))
            RaiseError(errors::NoSuchTable, description);
        RaiseError(errors::Syntax, description);
    case SQLITE_TOOBIG:
        RaiseError(errors::DataOverflow, description);
    case SQLITE_MISMATCH:
        RaiseError(errors::DataConversion, description);
    default:
        RaiseError(errors::Unspecified, description);
    }
}

namespace {
enum class ReadAs { Auto, Text, PaddedText, Integer, Real, Numeric, Date, DateTime, Logical };

struct ReadColumn {
    ReadAs as = ReadAs::Auto;
    int width = 0;
};

QString ColumnText(sqlite3_stmt* s, int i)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, i));
    return QString::fromUtf8(text, sqlite3_column_bytes(s, i));
}

// One value of the current row into sink, by the column's plan; a value the plan does not
// expect comes in the kind of its storage. The value is the row's own (sqlite3_column_value),
// read without a look-up of the row and its column for each question asked of it: a connection
// is used by one thread at a time (ConnectionSettings::OpenFlags), as that reading needs.
void ReadInto(sqlite3_value* value, int i, const ReadColumn& column, CellSink& sink)
{
    if (column.as == ReadAs::PaddedText || column.as == ReadAs::Text) {
        // Read as text whatever the storage; only a value without text asks whether it is NULL.
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        if (!bytes && sqlite3_value_type(value) == SQLITE_NULL)
            return sink.Null(i);
        const std::string_view text(bytes ? bytes : "", std::size_t(sqlite3_value_bytes(value)));
        return sink.Text(i, text, column.as == ReadAs::PaddedText ? column.width : 0);
    }
    const int storage = sqlite3_value_type(value);
    if (storage == SQLITE_NULL)
        return sink.Null(i);
    auto text = [value] {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(bytes, std::size_t(sqlite3_value_bytes(value)));
    };
    switch (column.as) {
    case ReadAs::PaddedText: return sink.Text(i, text(), column.width);
    case ReadAs::Text: return sink.Text(i, text(), 0);
    case ReadAs::Integer:
        if (storage == SQLITE_INTEGER)
            return sink.Integer(i, sqlite3_value_int64(value));
        break;
    case ReadAs::Real:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return sink.Real(i, sqlite3_value_double(value));
        break;
    case ReadAs::Date:
    case ReadAs::DateTime: {
        const std::string_view iso = text();
        const QDateTime date = IsoDateText::ParseIso(iso.data(), int(iso.size()));
        if (date.isValid())
            return sink.Date(i, date.toMSecsSinceEpoch());
        break;
    }
    case ReadAs::Logical:
        if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT)
            return sink.Logical(i, sqlite3_value_int64(value) != 0);
        break;
    case ReadAs::Numeric:
    case ReadAs::Auto: break;
    }
    switch (storage) {
    case SQLITE_INTEGER: return sink.Integer(i, sqlite3_value_int64(value));
    case SQLITE_FLOAT: return sink.Real(i, sqlite3_value_double(value));
    default: return sink.Text(i, text(), 0);
    }
}

ReadColumn ReadPlan(const std::optional<FoxColumnType>& type)
{
    if (!type)
        return {};
    switch (type->type) {
    case FoxType::Character: return {ReadAs::PaddedText, type->width};
    case FoxType::Varchar:
    case FoxType::Memo: return {ReadAs::Text, 0};
    case FoxType::Numeric:
    case FoxType::Float: return {type->decimals > 0 ? ReadAs::Real : ReadAs::Numeric, 0};
    case FoxType::Integer: return {ReadAs::Integer, 0};
    case FoxType::Double:
    case FoxType::Currency: return {ReadAs::Real, 0};
    case FoxType::Date: return {ReadAs::Date, 0};
    case FoxType::DateTime: return {ReadAs::DateTime, 0};
    case FoxType::Logical: return {ReadAs::Logical, 0};
    }
    return {};
}

// Inlined: a batch binds every value of its rows through it.
[[gnu::always_inline]] inline void Bind(sqlite3* db, sqlite3_stmt* s, int index, const BoundValue& value,
                                        sqlite3_destructor_type lifetime)
{
    const int rc = value.BindTo(s, index, lifetime);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
}

class FoxProCursor : public ProviderCursor {
public:
    // With locating, the statement's last column is each row's id, handed over as its locator.
    FoxProCursor(sqlite3* db, StatementHandle statement, bool locating = false)
        : m_db(db), m_statement(std::move(statement)), m_locating(locating)
    {
        Step();
        sqlite3_stmt* s = m_statement.get();
        const int count = sqlite3_column_count(s) - (m_locating ? 1 : 0);
        m_columns.resize(static_cast<std::size_t>(count));
        m_plan.resize(static_cast<std::size_t>(count));
        // Most columns come from one table, mostly under their own names: a name read before is
        // shared, not made again.
        const char* lastTable = nullptr;
        QString lastTableName;
        for (int i = 0; i < count; ++i) {
            ColumnInfo& c = m_columns[static_cast<std::size_t>(i)];
            const char* name = sqlite3_column_name(s, i);
            c.name = QString::fromUtf8(name);
            const auto type = FromDeclaredType(sqlite3_column_decltype(s, i));
            if (type) {
                Describe(*type, c);
            } else {
                // A computed column: typed by what its first row holds.
                const int storage = m_hasRow ? sqlite3_column_type(s, i) : SQLITE_TEXT;
                c.type = storage == SQLITE_INTEGER ? DataTypeEnum::Integer
                         : storage == SQLITE_FLOAT ? DataTypeEnum::Double
                                                   : DataTypeEnum::VarChar;
                c.definedSize = c.type == DataTypeEnum::Integer ? 4 : c.type == DataTypeEnum::Double ? 8 : 255;
                c.precision = c.type == DataTypeEnum::Integer ? 10 : c.type == DataTypeEnum::Double ? 15 : 255;
            }
            m_plan[static_cast<std::size_t>(i)] = ReadPlan(type);
            if (const char* table = sqlite3_column_table_name(s, i)) {
                if (!lastTable || qstrcmp(table, lastTable) != 0) {
                    lastTable = table;
                    lastTableName = QString::fromUtf8(table);
                }
                c.baseTable = lastTableName;
            }
            if (const char* origin = sqlite3_column_origin_name(s, i))
                c.baseColumn = name && qstrcmp(origin, name) == 0 ? c.name : QString::fromUtf8(origin);
        }
    }

    const std::vector<ColumnInfo>& Columns() const override { return m_columns; }
    bool LocatesRows() const override { return m_locating; }

    bool Fetch(Row& row) override
    {
        // The values FetchInto hands over, each made a Variant.
        if (!m_row.Fetch(*this))
            return false;
        row.resize(m_columns.size());
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            row[i] = m_row.Value(int(i));
        return true;
    }

    bool FetchInto(CellSink& sink) override
    {
        if (!m_hasRow)
            return false;
        sqlite3_stmt* s = m_statement.get();
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            ReadInto(sqlite3_column_value(s, int(i)), int(i), m_plan[i], sink);
        if (m_locating)
            sink.Locator(sqlite3_column_int64(s, int(m_columns.size())));
        Step();
        return true;
    }

private:
    void Step()
    {
        const int rc = sqlite3_step(m_statement.get());
        if (rc == SQLITE_ROW) {
            m_hasRow = true;
            return;
        }
        m_hasRow = false;
        if (rc != SQLITE_DONE)
            RaiseSqlite(m_db, rc);
    }

    sqlite3* m_db;
    StatementHandle m_statement;
    std::vector<ColumnInfo> m_columns;
    std::vector<ReadColumn> m_plan;
    bool m_locating;
    bool m_hasRow = false;
    ServerRow m_row;  // Fetch's values as FetchInto reads them
};

// Whether the statement's last column is the row id of the one table all its other columns
// are read from, as stored (none computed).
bool LocatesOneTable(sqlite3_stmt* s)
{
    const int count = sqlite3_column_count(s);
    if (count < 2)
        return false;
    const char* table = sqlite3_column_table_name(s, count - 1);
    const char* origin = sqlite3_column_origin_name(s, count - 1);
    if (!table || !origin || qstricmp(origin, "rowid") != 0)
        return false;
    for (int i = 0; i < count - 1; ++i) {
        const char* from = sqlite3_column_table_name(s, i);
        if (!from || !sqlite3_column_origin_name(s, i) || qstrcmp(from, table) != 0)
            return false;
    }
    return true;
}

// An integer a parameter holds, as a row id given to an insert reads it; nothing for any other value.
std::optional<std::int64_t> IntegerOf(const StoredCell& cell)
{
    return cell.kind == StoredCell::Kind::Integer ? std::optional<std::int64_t>(cell.word) : std::nullopt;
}
std::optional<std::int64_t> IntegerOf(const sys::Variant& value)
{
    return value.isNumeric() ? std::optional<std::int64_t>(value.toInt64()) : std::nullopt;
}

// A row id none of the parameters holds: an insert that gives its row one of them as its id
// leaves some other id as the last row added.
template <typename Values>
std::int64_t RowIdNotAmong(const Values& parameters)
{
    std::int64_t id = std::numeric_limits<std::int64_t>::min();
    while (std::any_of(parameters.begin(), parameters.end(), [id](const auto& p) { return IntegerOf(p) == id; }))
        ++id;
    return id;
}

class FoxProStatement : public ProviderStatement {
public:
    // With watchesAddedRows, each run tells whether it added a row (AddedRows). textsReadAtStep:
    // StoredCellBinder::TextsReadAtStep of the store, asked once its schema is read. refusal,
    // for a statement that writes one row, names the rule of its table the row breaks.
    FoxProStatement(sqlite3* db, StatementHandle statement, std::vector<DataTypeEnum> types, WriteChecks checks,
                    std::shared_ptr<StoreChecks> storeChecks, std::shared_ptr<TransactionState> transaction,
                    bool textsReadAtStep, bool watchesAddedRows = false, std::optional<RowRefusal> refusal = {})
        : m_db(db), m_types(std::move(types)), m_checks(std::move(checks)), m_storeChecks(std::move(storeChecks)),
          m_transaction(std::move(transaction)), m_refusal(std::move(refusal)), m_watchesAddedRows(watchesAddedRows),
          m_statement(std::move(statement)),
          m_usual(std::size_t(sqlite3_bind_parameter_count(m_statement.get())), m_types, m_checks, textsReadAtStep)
    {
    }

    std::int64_t Execute(const Row& parameters) override { return Run(parameters); }
    std::int64_t ExecuteStored(std::span<const StoredCell> parameters) override { return Run(parameters); }
    bool FailedWithoutTrace() const override { return m_failedWithoutTrace; }
    void NameRefusals(bool on) override { m_namesRefusals = on; }
    bool RefusedRow() const override { return m_refusedRow; }
    bool AddedRows() const override { return m_addedRows; }

private:
    // Values and stored cells are bound alike, each in the form the store is handed it.
    template <typename Values>
    std::int64_t Run(const Values& parameters)
    {
        sqlite3_stmt* s = m_statement.get();
        // A run that failed left the statement where it stopped; one that ran through reset it.
        if (std::exchange(m_stepped, false))
            sqlite3_reset(s);
        m_failedWithoutTrace = true;  // until the statement steps
        m_refusedRow = false;
        m_transaction->CheckOpen();
        const int expected = sqlite3_bind_parameter_count(s);
        if (int(parameters.size()) != expected)
            RaiseError(errors::InvalidArgument, QStringLiteral("The statement takes %1 values, %2 were given.")
                                                    .arg(expected)
                                                    .arg(parameters.size()));
        m_bound.resize(parameters.size());
        // Each value is assigned, checked and bound in one pass: the bindings stay when turning
        // the store's checks on or off below makes SQLite prepare the statement again.
        bool allFit = m_checks.Vouches(parameters.size());
        if constexpr (std::is_same_v<Values, std::span<const StoredCell>>) {
            // The usual stored values are bound the way decided for their parameter; the others
            // as any value is.
            m_aside.clear();
            if (const int rc = m_usual.BindUsual(s, parameters, m_checks, allFit, m_aside); rc != SQLITE_OK)
                RaiseSqlite(m_db, rc);
            for (const std::size_t i : m_aside)
                BindAside(s, i, parameters[i], allFit);
        } else {
            m_usual.AllBoundElsewhere();
            for (std::size_t i = 0; i < parameters.size(); ++i)
                BindAside(s, i, parameters[i], allFit);
        }
        // A row whose values all fit spares the store its checks; any other row meets them, so
        // it is refused exactly as plain SQL is.
        m_storeChecks->Require(!allFit);
        // A failed statement that SQLite undid alone leaves the count of changes as it was; one
        // that kept rows (ON CONFLICT FAIL) or ended the transaction leaves its trace.
        const std::int64_t changesBefore = sqlite3_total_changes64(m_db);
        // The last row added is set to an id no row of this run can be given: it changes only
        // where the run adds a row (the statement's table has no trigger that adds one).
        m_addedRows = false;
        const std::int64_t noneAdded = m_watchesAddedRows ? RowIdNotAmong(parameters) : 0;
        if (m_watchesAddedRows)
            sqlite3_set_last_insert_rowid(m_db, noneAdded);
        int rc;
        m_stepped = true;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE) {
            m_failedWithoutTrace = !sqlite3_get_autocommit(m_db) && sqlite3_total_changes64(m_db) == changesBefore;
            if (m_failedWithoutTrace && m_namesRefusals && m_refusal)
                RaiseRefusal(rc, parameters);
            m_transaction->Raise(rc);  // the next run resets the statement
        }
        const std::int64_t changed = sqlite3_changes64(m_db);
        m_addedRows = m_watchesAddedRows && sqlite3_last_insert_rowid(m_db) != noneAdded;
        sqlite3_reset(s);
        m_stepped = false;
        return changed;
    }

    // After the failure rc of a run the store undid alone: raises the row's refusal in words that
    // name the rule of the table it broke, or else the failure as it came.
    template <typename Values>
    [[noreturn]] void RaiseRefusal(int rc, const Values& parameters)
    {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));  // before anything else runs
        std::vector<BoundValue> values(parameters.size());
        for (std::size_t i = 0; i < parameters.size(); ++i)
            values[i].Assign(parameters[i], i < m_types.size() ? m_types[i] : DataTypeEnum::Empty);
        if (const std::optional<QString> words = m_refusal->Words(m_db, rc, values)) {
            m_refusedRow = true;
            RaiseError(errors::IntegrityViolation, *words);
        }
        RaiseSqliteMessage(rc, message);
    }

    // Binds a value of the parameter (from 0) as a BoundValue, clearing fits unless it surely fits.
    template <typename Value>
    void BindAside(sqlite3_stmt* s, std::size_t i, const Value& value, bool& fits)
    {
        const DataTypeEnum type = i < m_types.size() ? m_types[i] : DataTypeEnum::Empty;
        BoundValue& bound = m_bound[i];
        bound.Assign(value, type);
        fits = fits && m_checks.Fits(i, bound);
        Bind(m_db, s, int(i) + 1, bound, ConnectionSettings::WriteBinding);
    }

    sqlite3* m_db;
    std::vector<DataTypeEnum> m_types;
    WriteChecks m_checks;
    std::shared_ptr<StoreChecks> m_storeChecks;
    std::shared_ptr<TransactionState> m_transaction;
    std::optional<RowRefusal> m_refusal;
    bool m_watchesAddedRows;
    std::vector<BoundValue> m_bound;  // bound without a copy: each run binds anew before it steps
    bool m_failedWithoutTrace = false;
    bool m_namesRefusals = false;
    bool m_refusedRow = false;
    bool m_addedRows = false;
    bool m_stepped = false;  // stepped since it was last reset
    StatementHandle m_statement;
    StoredCellBinder m_usual;  // after the statement, whose parameters it counts
    std::vector<std::size_t> m_aside;  // the stored values of a run its binder left to a BoundValue
};

// What a statement that returns no rows gives to a record set.
class NoRowsCursor : public ProviderCursor {
public:
    const std::vector<ColumnInfo>& Columns() const override { return m_columns; }
    bool Fetch(Row&) override { return false; }

private:
    std::vector<ColumnInfo> m_columns;
};

// The text SQLite is given: the FoxPro dialect translated, as UTF-8. SQLite ends a statement
// text at a NUL, so a text holding one would run only its front part: it is refused whole.
QByteArray SqliteText(const QString& sql)
{
    if (sql.contains(QChar(u'\0')))
        RaiseError(errors::Syntax, QStringLiteral("The command text holds a NUL character; nothing of it was run."));
    return DialectShim::Translate(sql).toUtf8();
}

bool OnlyBlanks(const char* text)
{
    for (; text && *text; ++text)
        if (!std::isspace(static_cast<unsigned char>(*text)) && *text != ';')
            return false;
    return true;
}

// Whether the file begins as every SQLite database does.
bool HasDatabaseHeader(const QString& file)
{
    static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: 16 bytes
    QFile store(file);
    return store.open(QIODevice::ReadOnly) && store.read(sizeof kHeader) == QByteArray(kHeader, sizeof kHeader);
}
}  // namespace

FoxProSession::FoxProSession(const QString& file, int timeoutSeconds) : m_file(file)
{
    RequireSqliteConfiguration();
    const QFileInfo info(file);
    if (!info.isFile())
        RaiseError(errors::Unspecified, QStringLiteral("File '%1' does not exist.").arg(file));
    sqlite3* raw = nullptr;
    const QByteArray name = QFile::encodeName(file);
    int rc = sqlite3_open_v2(name.constData(), &raw, ConnectionSettings::OpenFlags, nullptr);
    m_db.reset(raw);
    if (rc != SQLITE_OK)
        RaiseError(errors::Unspecified, QStringLiteral("Cannot open file '%1': %2").arg(file, QString::fromUtf8(sqlite3_errstr(rc))));
    sqlite3_extended_result_codes(raw, 1);
    // The file is looked at without waiting: while another connection writes it whole even its
    // schema cannot be read, and the file is a database all the same. Its statements then wait
    // for the lock as every statement does, so that a caller that asks without waiting (a
    // writer polling for the lock) is answered at once from the open on.
    sqlite3_busy_timeout(raw, 0);
    rc = sqlite3_exec(raw, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    const bool held = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    // A database whose last write must be undone before it is read (its journal left behind),
    // where neither it nor its folder can be written, is a database that cannot be written.
    if ((rc & 0xff) == SQLITE_READONLY)
        RaiseError(errors::Unspecified,
                   QStringLiteral("File '%1' cannot be written: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(raw))));
    if (rc != SQLITE_OK && !(held && HasDatabaseHeader(file)))
        RaiseError(errors::Unspecified, QStringLiteral("File '%1' is not a database: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(raw))));
    m_lockWaitMs = std::max(timeoutSeconds, 1) * 1000;
    sqlite3_busy_timeout(raw, m_lockWaitMs);
    rc = RegisterFoxProFunctions(raw);
    if (rc != SQLITE_OK)
        RaiseSqlite(raw, rc);
    m_storeChecks = std::make_shared<StoreChecks>(raw);
    m_transaction = std::make_shared<TransactionState>(raw);
}

sqlite3* FoxProSession::Db() const
{
    if (!m_db)
        RaiseObjectClosed();
    return m_db.get();
}

StatementHandle FoxProSession::PrepareOne(const QByteArray& sql, const char** tail) const
{
    sqlite3* db = Db();
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, tail);
    StatementHandle statement(raw);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
    return statement;
}

std::int64_t FoxProSession::Execute(const QString& sql)
{
    sqlite3* db = Db();
    m_transaction->CheckOpen();
    m_storeChecks->Require(true);
    const QByteArray text = SqliteText(sql);
    const char* next = text.constData();
    const char* end = text.constData() + text.size();
    std::int64_t changed = 0;
    bool ranAny = false;
    while (next < end) {
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        int rc = sqlite3_prepare_v2(db, next, int(end - next), &raw, &tail);
        StatementHandle statement(raw);
        if (rc != SQLITE_OK)
            RaiseSqlite(db, rc);
        if (!statement) {
            if (tail <= next)
                RaiseError(errors::Syntax, QStringLiteral("The command text cannot be read to its end."));
            next = tail;
            continue;  // blanks or a comment
        }
        next = tail;
        ranAny = true;
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
            m_transaction->Raise(rc);
        changed += sqlite3_changes64(db);
    }
    if (!ranAny)
        RaiseError(errors::Syntax, QStringLiteral("The command text holds no statement."));
    return changed;
}

std::unique_ptr<ProviderStatement> FoxProSession::Prepare(const QString& sql, const std::vector<DataTypeEnum>& types)
{
    // Not a write of the import's: each run binds its every value, days too.
    return std::make_unique<FoxProStatement>(Db(), PrepareSingle(sql), types, WriteChecks(), m_storeChecks,
                                             m_transaction, false);
}

std::unique_ptr<ProviderStatement> FoxProSession::PrepareWrite(const QString& sql, const std::vector<DataTypeEnum>& types,
                                                               const QString& table, const QStringList& written)
{
    const bool insert = sql.trimmed().startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive);
    WriteChecks checks = m_writeChecks.For(Db(), table, written, insert);
    PrepareAsRunWith(checks, written.size());
    StatementHandle statement = PrepareSingle(sql);
    return std::make_unique<FoxProStatement>(Db(), std::move(statement), types, std::move(checks), m_storeChecks,
                                             m_transaction, StoredCellBinder::TextsReadAtStep(Db()), false,
                                             RowRefusal::For(table, written, insert));
}

std::unique_ptr<ProviderStatement> FoxProSession::PrepareChangedRows(const QString& sql,
                                                                     const std::vector<DataTypeEnum>& types,
                                                                     const QString& table, const QStringList& written)
{
    // A trigger of the table would see each row as an insert, whether it changes a stored row or not.
    if (HasTriggers(table))
        return nullptr;
    WriteChecks checks = m_writeChecks.For(Db(), table, written, true);
    PrepareAsRunWith(checks, written.size());
    StatementHandle statement = PrepareSingle(sql);
    return std::make_unique<FoxProStatement>(Db(), std::move(statement), types, std::move(checks), m_storeChecks,
                                             m_transaction, StoredCellBinder::TextsReadAtStep(Db()), true);
}

void FoxProSession::PrepareAsRunWith(const WriteChecks& checks, std::size_t values)
{
    if (checks.Vouches(values))
        m_storeChecks->Require(false);
}

bool FoxProSession::HasTriggers(const QString& table) const
{
    static constexpr char kTriggers[] =
        "SELECT 1 FROM main.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE "
        "UNION ALL SELECT 1 FROM temp.sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE";
    const char* tail = nullptr;
    const StatementHandle statement = PrepareOne(QByteArray(kTriggers), &tail);
    const QByteArray name = table.toUtf8();
    sqlite3* db = Db();
    int rc = sqlite3_bind_text(statement.get(), 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        RaiseSqlite(db, rc);
    return rc == SQLITE_ROW;
}

int FoxProSession::RowsPerInsert(int columns)
{
    // Each statement costs SQLite a start and an end on top of its rows; 64 rows share them,
    // more gain little but a longer statement (128 spare about one per cent of an import's work).
    constexpr int kRows = 64;
    const int variables = sqlite3_limit(Db(), SQLITE_LIMIT_VARIABLE_NUMBER, -1);
    return std::clamp(variables / std::max(columns, 1), 1, kRows);
}

StatementHandle FoxProSession::PrepareSingle(const QString& sql) const
{
    const QByteArray text = SqliteText(sql);
    const char* tail = nullptr;
    StatementHandle statement = PrepareOne(text, &tail);
    if (!statement || !OnlyBlanks(tail))
        RaiseError(errors::Syntax, QStringLiteral("A prepared command must hold exactly one statement."));
    return statement;
}

std::unique_ptr<ProviderCursor> FoxProSession::Query(const QString& sql, const Row& parameters)
{
    sqlite3* db = Db();
    m_transaction->CheckOpen();
    m_storeChecks->Require(true);
    const QByteArray text = SqliteText(sql);
    const char* tail = nullptr;
    StatementHandle statement = PrepareOne(text, &tail);
    if (!statement)
        RaiseError(errors::Syntax, QStringLiteral("The command text holds no statement."));
    if (sqlite3_column_count(statement.get()) == 0 && parameters.empty()) {
        // Not a query: every statement of the text runs, and the set has no rows.
        statement.reset();
        Execute(sql);
        return std::make_unique<NoRowsCursor>();
    }
    // Statements after the first (several joined by ';') must still be sound: a malformed
    // text is reported, never passed over.
    while (tail && !OnlyBlanks(tail)) {
        const QByteArray rest(tail);
        const char* nextTail = nullptr;
        StatementHandle check = PrepareOne(rest, &nextTail);
        if (!check)
            break;
        tail = nextTail ? tail + (nextTail - rest.constData()) : nullptr;
    }
    for (std::size_t i = 0; i < parameters.size(); ++i)
        Bind(db, statement.get(), int(i) + 1, BoundValue::From(parameters[i], DataTypeEnum::Empty), SQLITE_TRANSIENT);
    return std::make_unique<FoxProCursor>(db, std::move(statement));
}

std::unique_ptr<ProviderCursor> FoxProSession::QueryLocating(const QString& sql)
{
    const QByteArray locating = RowLocatorQuery::Of(SqliteText(sql));
    if (!locating.isEmpty()) {
        sqlite3* db = Db();
        // Turned on before the statement is prepared, not after, which would prepare it again.
        m_storeChecks->Require(true);
        // A query the row id cannot be added to is read plainly: its failure says nothing.
        sqlite3_stmt* raw = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, locating.constData(), int(locating.size()), &raw, &tail);
        StatementHandle statement(raw);
        if (rc == SQLITE_OK && statement && OnlyBlanks(tail) && LocatesOneTable(statement.get()))
            return std::make_unique<FoxProCursor>(db, std::move(statement), true);
    }
    return Query(sql, {});
}

std::unique_ptr<ProviderRowScan> FoxProSession::ScanRows(const QString& table, const std::vector<ColumnInfo>& columns)
{
    return FoxProRowScan::Open(Db(), m_transaction, *this, table, columns);
}

QString FoxProSession::RowLocatorName() const
{
    return QString::fromLatin1(kRowIdName);
}

void FoxProSession::BeginTransaction()
{
    sqlite3* db = Db();
    const int rc = sqlite3_exec(db, ConnectionSettings::Begin, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        RaiseSqlite(db, rc);
    m_transaction->Began();
}

void FoxProSession::Commit()
{
    sqlite3* db = Db();
    // A transaction SQLite rolled back by itself commits nothing: its cause is raised.
    m_transaction->CheckOpen();
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A commit that fails may have ended the transaction: it then ends here.
        if (sqlite3_get_autocommit(db))
            m_transaction->Ended();
        RaiseSqlite(db, rc);
    }
    m_transaction->Ended();
}

void FoxProSession::Rollback()
{
    sqlite3* db = Db();
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_transaction->Ended();
}

void FoxProSession::ForEachTableColumn(const QString& table, const std::function<void(sqlite3_stmt*)>& row) const
{
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)").arg(QuoteIdentifier(table)).toUtf8();
    StatementHandle statement = PrepareOne(sql, nullptr);
    bool any = false;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        any = true;
        row(statement.get());
    }
    if (rc != SQLITE_DONE)
        RaiseSqlite(Db(), rc);
    if (!any)
        RaiseError(errors::NoSuchTable, QStringLiteral("no such table: %1").arg(table));
}

QStringList FoxProSession::PrimaryKeyColumns(const QString& table)
{
    std::vector<std::pair<int, QString>> keys;
    ForEachTableColumn(table, [&keys](sqlite3_stmt* s) {
        if (const int pk = sqlite3_column_int(s, 5); pk > 0)
            keys.emplace_back(pk, ColumnText(s, 1));
    });
    std::sort(keys.begin(), keys.end());
    QStringList names;
    for (const auto& k : keys)
        names << k.second;
    return names;
}

std::vector<CatalogTable> FoxProSession::Tables()
{
    StatementHandle statement = PrepareOne(
        "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
        "UNION ALL SELECT 'sqlite_master', 'table' ORDER BY name", nullptr);
    std::vector<CatalogTable> tables;
    int rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        CatalogTable t;
        t.name = ColumnText(statement.get(), 0);
        const QString type = ColumnText(statement.get(), 1);
        t.type = t.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) ? QStringLiteral("SYSTEM TABLE")
                 : type == QLatin1String("view")                                  ? QStringLiteral("VIEW")
                                                                                  : QStringLiteral("TABLE");
        tables.push_back(t);
    }
    if (rc != SQLITE_DONE)
        RaiseSqlite(Db(), rc);
    return tables;
}

std::vector<ColumnInfo> FoxProSession::Columns(const QString& table)
{
    std::vector<ColumnInfo> columns;
    ForEachTableColumn(table, [&columns, &table](sqlite3_stmt* s) {
        ColumnInfo c;
        c.name = ColumnText(s, 1);
        const QByteArray declared = ColumnText(s, 2).toUtf8();
        if (const auto type = FromDeclaredType(declared.constData()))
            Describe(*type, c);
        else {
            c.type = DataTypeEnum::VarChar;
            c.definedSize = 255;
        }
        c.nullable = sqlite3_column_int(s, 3) == 0;
        c.baseTable = table;
        c.baseColumn = c.name;
        columns.push_back(c);
    });
    return columns;
}

QString FoxProSession::QuoteIdentifier(const QString& name) const
{
    return QuotedName(name);
}

bool FoxProSession::ResetForReuse()
{
    sqlite3* db = m_db.get();
    // Outside a transaction SQLite holds a read of the file only while a statement is under way.
    if (!db || m_transaction->IsOpen() || !sqlite3_get_autocommit(db))
        return false;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s)) {
        if (sqlite3_stmt_busy(s))
            return false;
    }
    sqlite3_busy_timeout(db, m_lockWaitMs);
    return true;
}

void FoxProSession::Close()
{
    m_db.reset();
}

}  // namespace adodb::foxpro
