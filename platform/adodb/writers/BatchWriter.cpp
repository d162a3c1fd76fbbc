#include "platform/adodb/writers/BatchWriter.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/rows/RowStore.h"
#include "platform/adodb/provider/Transaction.h"
#include "platform/adodb/values/ValueRules.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>
#include <utility>

namespace adodb {

namespace {
// Shape characters: the first names the statement, then two per column: whether the column is
// set (s) or not (-), and how it locates the row: by value (v), as Null (n) or not at all (-);
// the last tells whether the row's locator finds it as well (l) or not (-). A group of new rows
// written with one statement is named by kInsertRows, its rows' shape and then how many rows it
// holds, a group of changed rows by kUpdateRows and theirs.
constexpr char kDelete = 'D', kUpdate = 'U', kInsert = 'I', kInsertRows = 'G', kUpdateRows = 'H';
constexpr char kByLocator = 'l';

// A statement of a group of new rows is prepared once and pays for its preparation, which grows
// with its rows, over about this many groups written: a write of fewer rows groups fewer at once.
constexpr std::size_t kGroupsThatPayForAStatement = 8;

// A cell never set is written as Null.
StoredCell Bound(const StoredCell& cell)
{
    if (cell.kind != StoredCell::Kind::Empty)
        return cell;
    StoredCell null;
    null.kind = StoredCell::Kind::Null;
    return null;
}

// A changed or deleted row must be found exactly once.
void CheckLocated(std::int64_t affected)
{
    if (affected == 0)
        RaiseError(errors::RowNotLocated, errors::Text(errors::RowNotLocated));
    if (affected > 1)
        RaiseError(errors::Unspecified,
                   QStringLiteral("Insufficient key column information for updating or refreshing."));
}

}  // namespace

void RaiseNoBaseTable()
{
    RaiseError(errors::Unspecified, QStringLiteral("Insufficient base table information for updating or refreshing."));
}

QString BatchTable(const std::vector<ColumnInfo>& columns, const QString& uniqueTable)
{
    if (!uniqueTable.isEmpty())
        return uniqueTable;
    for (const ColumnInfo& c : columns)
        if (!c.baseTable.isEmpty())
            return c.baseTable;
    RaiseNoBaseTable();
}

BatchWriter::BatchWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns, UpdateCriteriaEnum criteria,
                         const QString& uniqueTable)
    : m_session(session), m_columns(columns), m_criteria(criteria), m_table(BatchTable(columns, uniqueTable))
{
    m_quoted.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const ColumnInfo& c = columns[i];
        if (c.baseColumn.isEmpty() || c.baseTable.compare(m_table, Qt::CaseInsensitive) != 0)
            continue;
        m_writable.push_back(int(i));
        m_quoted[i] = session.QuoteIdentifier(c.baseColumn);
    }
    for (const QString& key : session.PrimaryKeyColumns(m_table)) {
        int found = -1;
        for (int c : m_writable)
            if (columns[static_cast<std::size_t>(c)].baseColumn.compare(key, Qt::CaseInsensitive) == 0)
                found = c;
        if (found < 0) {
            m_keys.clear();  // the set lacks part of the key: locate by all values instead
            break;
        }
        m_keys.push_back(found);
    }
    m_locating.assign(columns.size(), false);
    if (!m_keys.empty() && (m_criteria == UpdateCriteriaEnum::Key || m_criteria == UpdateCriteriaEnum::UpdCols)) {
        for (int k : m_keys)
            m_locating[static_cast<std::size_t>(k)] = true;
        // Located by the key, a row is found at once by its locator where it has one, the key
        // still compared: both find the same row, or the locator none and the key is searched.
        if (const QString name = session.RowLocatorName(); !name.isEmpty())
            m_locator = name;
    } else {
        for (int c : m_writable)
            m_locating[static_cast<std::size_t>(c)] = true;
    }
}

void BatchWriter::Write(const RowStore& rows, const BatchProgress& progress)
{
    Transaction transaction(m_session);
    SettleInsertGroup(std::nullopt);
    Cells values;  // both reused for every row
    Cells original;
    std::int64_t written = 0;
    const auto wrote = [&] {
        if (progress && ++written % progress.every == 0)
            progress.rowsWritten(written);
    };
    for (std::uint32_t row = 0; row < rows.Count(); ++row)
        if (rows.State(row) == RowState::Deleted) {
            rows.ReadOriginalCells(row, original);
            Delete(rows, row, original);
            wrote();
        }
    for (std::uint32_t row = 0; row < rows.Count(); ++row)
        // A changed row none of whose values was written since it was read has nothing to write.
        if (rows.State(row) == RowState::Changed && rows.HasWrittenCells(row)) {
            Change(rows, row, values, original);
            wrote();
        }
    WriteUpdates(rows);
    for (std::uint32_t row = 0; row < rows.Count(); ++row)
        if (rows.State(row) == RowState::Added) {
            Insert(rows, row);
            wrote();
        }
    WriteInserts();
    transaction.Commit();
}

void BatchWriter::Insert(const CellRows& rows, const BatchProgress& progress, const RowRefusal& refused)
{
    m_refused = refused;
    const auto forget = qScopeGuard([this] { m_refused = nullptr; });
    Insert(rows, progress);
}

void BatchWriter::Insert(const CellRows& rows, const BatchProgress& progress)
{
    Transaction transaction(m_session);
    SettleInsertGroup(rows.Count());
    const std::size_t group = m_rowsPerGroup;
    std::string everyColumn(ShapeSize(), '-');
    everyColumn[0] = kInsert;
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        everyColumn[1 + 2 * c] = 's';
    const bool everyColumnWritable =
        std::none_of(m_quoted.begin(), m_quoted.end(), [](const QString& quoted) { return quoted.isEmpty(); });
    // Rows that kept count of their cells tell at once that none is Empty; others are looked at.
    const bool everyRowSetsEveryColumn = rows.SetEveryColumn();
    std::size_t row = 0;
    const auto wrote = [&](std::size_t rowsWritten) {
        const std::size_t before = row;
        row += rowsWritten;
        if (progress && before / progress.every != row / progress.every)
            progress.rowsWritten(std::int64_t(row / progress.every * progress.every));
    };
    while (row < rows.Count()) {
        // A whole group of rows that set every column, the usual new rows, is written from
        // where the rows are held; any other row joins the group of its shape.
        if (everyColumnWritable && group > 1 && m_insertRows == 0 && row + group <= rows.Count()
            && (everyRowSetsEveryColumn || SetEveryColumn(rows, row, group))) {
            WriteInserts(rows.Rows(row, group), group, everyColumn, row);
            wrote(group);
            continue;
        }
        const std::span<const StoredCell> cells = rows.Row(row);
        const std::size_t first = m_inserts.size();
        m_inserts.insert(m_inserts.end(), cells.begin(), cells.end());
        m_insertAt = row;
        GroupInsert(first);
        wrote(1);
    }
    WriteInserts();
    transaction.Commit();
}

bool BatchWriter::SetEveryColumn(const CellRows& rows, std::size_t row, std::size_t count)
{
    for (const StoredCell& cell : rows.Rows(row, count))
        if (cell.kind == StoredCell::Kind::Empty)
            return false;
    return true;
}

void BatchWriter::Locate(const Cells& original, const std::vector<bool>* changed, std::string& shape)
{
    std::vector<bool>& where = m_where;
    where.assign(m_columns.size(), false);
    const bool byKey =
        !m_keys.empty() && (m_criteria == UpdateCriteriaEnum::Key || m_criteria == UpdateCriteriaEnum::UpdCols);
    if (byKey) {
        for (int k : m_keys)
            where[static_cast<std::size_t>(k)] = true;
        if (m_criteria == UpdateCriteriaEnum::UpdCols && changed)
            for (int c : m_writable)
                if ((*changed)[static_cast<std::size_t>(c)]
                    && !ValueRules::IsLong(m_columns[static_cast<std::size_t>(c)].type))
                    where[static_cast<std::size_t>(c)] = true;
    } else {
        for (int c : m_writable)
            if (!ValueRules::IsLong(m_columns[static_cast<std::size_t>(c)].type))
                where[static_cast<std::size_t>(c)] = true;
    }
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        char& mark = shape[1 + 2 * c + 1];
        if (!where[c])
            continue;
        const StoredCell& value = original[c];
        if (value.IsMissing()) {
            mark = 'n';
        } else {
            mark = 'v';
            m_parameters.push_back(value);
        }
    }
}

std::int64_t BatchWriter::Run(const std::string& shape)
{
    return StatementFor(shape, 1).ExecuteStored(m_parameters);
}

ProviderStatement& BatchWriter::StatementFor(const std::string& shape, std::size_t rows)
{
    // Rows of one shape usually follow each other: the last statement serves without a lookup.
    if (m_lastStatement && shape == m_lastShape)
        return *m_lastStatement;
    auto it = m_statements.find(shape);
    if (it == m_statements.end()) {
        // Build the statement of this shape once; later rows of the same shape reuse it.
        const std::size_t n = m_columns.size();
        QStringList set, where, names, written;
        std::vector<DataTypeEnum> setTypes, whereTypes;
        for (std::size_t c = 0; c < n; ++c) {
            const char s = shape[1 + 2 * c], w = shape[1 + 2 * c + 1];
            if (s == 's') {
                set << m_quoted[c] + QStringLiteral(" = ?");
                names << m_quoted[c];
                written << m_columns[c].baseColumn;
                setTypes.push_back(m_columns[c].type);
            }
            if (w == 'v') {
                where << m_quoted[c] + QStringLiteral(" = ?");
                whereTypes.push_back(m_columns[c].type);
            } else if (w == 'n') {
                where << m_quoted[c] + QStringLiteral(" IS NULL");
            }
        }
        if (shape.back() == kByLocator) {
            where << m_locator + QStringLiteral(" = ?");
            whereTypes.push_back(DataTypeEnum::BigInt);
        }
        const QString table = m_session.QuoteIdentifier(m_table);
        QString sql;
        if (shape[0] == kUpdateRows) {
            sql = GroupedUpdate(shape, rows);
        } else if (shape[0] == kInsert || shape[0] == kInsertRows) {
            QStringList marks;
            for (qsizetype i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            const QString tuple = u'(' + marks.join(QStringLiteral(", ")) + u')';
            QStringList tuples;
            for (std::size_t r = 0; r < rows; ++r)
                tuples << tuple;
            sql = names.isEmpty()
                      ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                      : QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                            .arg(table, names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")));
        } else if (shape[0] == kUpdate) {
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                      .arg(table, set.join(QStringLiteral(", ")), where.join(QStringLiteral(" AND ")));
        } else {
            sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(table, where.join(QStringLiteral(" AND ")));
        }
        std::vector<DataTypeEnum> types;
        QStringList allWritten;
        // Each row of a grouped change has its compared values after its set ones; a grouped
        // insert compares none.
        for (std::size_t r = 0; r < rows; ++r) {
            types.insert(types.end(), setTypes.begin(), setTypes.end());
            allWritten << written;
            if (shape[0] == kUpdateRows || r + 1 == rows) {
                types.insert(types.end(), whereTypes.begin(), whereTypes.end());
                for (std::size_t i = 0; i < whereTypes.size(); ++i)
                    allWritten << QString();  // compared, not stored
            }
        }
        it = m_statements.emplace(shape, m_session.PrepareWrite(sql, types, m_table, allWritten)).first;
    }
    m_lastShape = shape;
    m_lastStatement = it->second.get();
    return *m_lastStatement;
}

void BatchWriter::Delete(const RowStore& rows, std::uint32_t row, const Cells& original)
{
    std::string& shape = m_shape;
    shape.assign(ShapeSize(), '-');
    shape[0] = kDelete;
    m_parameters.clear();
    Locate(original, nullptr, shape);
    CheckLocated(RunLocated(rows, row, shape));
}

std::int64_t BatchWriter::RunLocated(const RowStore& rows, std::uint32_t row, std::string& shape)
{
    std::int64_t id = 0;
    if (m_locator.isEmpty() || !rows.Locator(row, id))
        return Run(shape);
    shape.back() = kByLocator;
    m_parameters.push_back(StoredCell::OfInteger(id));
    const std::int64_t affected = Run(shape);
    if (affected != 0)
        return affected;
    // The row is no longer where it was read (the table was rebuilt, or the set read from
    // another store): the key alone finds it, as when the row has no locator.
    shape.back() = '-';
    m_parameters.pop_back();
    return Run(shape);
}

void BatchWriter::WriteUpdates(const RowStore& rows)
{
    const std::size_t count = m_updateRows.size();
    if (count == 0)
        return;
    const std::size_t width = m_updates.size() / count;
    // The parameters a change may be building stay as they are.
    Cells building;
    std::swap(building, m_parameters);
    const auto done = [&] {
        m_updates.clear();
        m_updateRows.clear();
        std::swap(building, m_parameters);
    };
    if (count > 1 && count == m_rowsPerUpdate) {
        // A full group is written together under a savepoint: unless every row was found exactly once, or when
        // the statement fails, nothing of it stays and each row is written alone below, so that
        // a row at fault raises exactly as it would alone.
        if (!m_savepoint) {
            const QString name = m_session.QuoteIdentifier(QStringLiteral("changed_rows"));
            m_savepoint = m_session.PrepareWrite(QStringLiteral("SAVEPOINT ") + name, {}, m_table, {});
            m_rollbackTo = m_session.PrepareWrite(QStringLiteral("ROLLBACK TO ") + name, {}, m_table, {});
            m_release = m_session.PrepareWrite(QStringLiteral("RELEASE ") + name, {}, m_table, {});
        }
        std::string shape = m_updateShape;
        shape[0] = kUpdateRows;
        m_savepoint->ExecuteStored({});
        bool whole = false;
        try {
            whole = std::size_t(StatementFor(shape, count).ExecuteStored(m_updates)) == count;
        } catch (const com::ComError&) {
            // A failure that ended the transaction (a full disk) is raised again by the session
            // at the savepoint's next statement, in its own words.
        }
        if (!whole)
            m_rollbackTo->ExecuteStored({});
        m_release->ExecuteStored({});
        if (whole)
            return done();
    }
    for (std::size_t r = 0; r < count; ++r) {
        const auto first = m_updates.begin() + std::ptrdiff_t(r * width);
        m_parameters.assign(first, first + std::ptrdiff_t(width) - 1);  // the locator is put back by RunLocated
        std::string shape = m_updateShape;
        shape.back() = '-';
        CheckLocated(RunLocated(rows, m_updateRows[r], shape));
    }
    done();
}

QString BatchWriter::GroupedUpdate(const std::string& shape, std::size_t rows) const
{
    // UPDATE t SET a = v.column1 … FROM (VALUES (…), …) AS v WHERE t.k = v.column2 … AND
    // t.<locator> = v.columnN: each row of values changes the stored row it finds.
    const QString table = m_session.QuoteIdentifier(m_table);
    QStringList set, where, marks;
    int value = 0;
    const auto next = [&value] { return QStringLiteral("v.column%1").arg(++value); };
    for (std::size_t c = 0; c < m_columns.size(); ++c)
        if (shape[1 + 2 * c] == 's')
            set << m_quoted[c] + QStringLiteral(" = ") + next();
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const char w = shape[1 + 2 * c + 1];
        if (w == 'v')
            where << table + u'.' + m_quoted[c] + QStringLiteral(" = ") + next();
        else if (w == 'n')
            where << table + u'.' + m_quoted[c] + QStringLiteral(" IS NULL");
    }
    where << table + u'.' + m_locator + QStringLiteral(" = ") + next();
    for (int i = 0; i < value; ++i)
        marks << QStringLiteral("?");
    const QString tuple = u'(' + marks.join(QStringLiteral(", ")) + u')';
    QStringList tuples;
    for (std::size_t r = 0; r < rows; ++r)
        tuples << tuple;
    return QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS v WHERE %4")
        .arg(table, set.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")),
             where.join(QStringLiteral(" AND ")));
}

void BatchWriter::Change(const RowStore& rows, std::uint32_t row, Cells& values, Cells& original)
{
    const std::size_t n = m_columns.size();
    values.resize(n);
    original.resize(n);
    std::vector<bool>& changed = m_changed;
    changed.assign(n, false);
    bool any = false;
    for (std::size_t c = 0; c < n; ++c) {
        if (!rows.IsWritten(row, c)) {
            // Unchanged; its value as read is the row's own, needed only when it locates the row.
            if (m_locating[c])
                original[c] = rows.Cell(row, int(c));
            continue;
        }
        values[c] = rows.Cell(row, int(c));
        original[c] = rows.OriginalCell(row, c);
        if (StoredCell::SameValue(values[c], original[c]))
            continue;
        if (m_quoted[c].isEmpty())
            RaiseNoBaseTable();  // a computed column or another table's column was changed
        changed[c] = true;
        any = true;
    }
    if (!any)
        return;
    std::string& shape = m_shape;
    shape.assign(ShapeSize(), '-');
    shape[0] = kUpdate;
    m_parameters.clear();
    for (std::size_t c = 0; c < n; ++c)
        if (changed[c]) {
            shape[1 + 2 * c] = 's';
            m_parameters.push_back(Bound(values[c]));
        }
    Locate(original, &changed, shape);
    std::int64_t id = 0;
    if (m_locator.isEmpty() || !rows.Locator(row, id)) {
        CheckLocated(Run(shape));
        return;
    }
    // Changed rows found by their locators go in groups of one shape.
    if (m_rowsPerUpdate == 0)
        m_rowsPerUpdate = std::size_t(std::max(1, m_session.RowsPerUpdate(int(m_parameters.size() + 1))));
    shape.back() = kByLocator;
    if (!m_updateRows.empty() && shape != m_updateShape)
        WriteUpdates(rows);
    if (m_updateRows.empty())
        m_updateShape = shape;
    m_updates.insert(m_updates.end(), m_parameters.begin(), m_parameters.end());
    m_updates.push_back(StoredCell::OfInteger(id));
    m_updateRows.push_back(row);
    if (m_updateRows.size() == m_rowsPerUpdate)
        WriteUpdates(rows);
}

void BatchWriter::Insert(const RowStore& rows, std::uint32_t row)
{
    // The row's cells are read straight to the end of the group; the group before a row of
    // another shape is written without them.
    const std::size_t first = m_inserts.size();
    rows.AppendCells(row, m_inserts);
    GroupInsert(first);
}

void BatchWriter::GroupInsert(std::size_t first)
{
    const std::size_t n = m_columns.size();
    std::string& shape = m_shape;
    shape.assign(ShapeSize(), '-');
    shape[0] = kInsert;
    std::size_t written = 0;
    for (std::size_t c = 0; c < n; ++c) {
        const StoredCell::Kind kind = m_inserts[first + c].kind;
        if (kind == StoredCell::Kind::Empty)
            continue;  // never set: the table's default applies
        if (m_quoted[c].isEmpty()) {
            if (kind == StoredCell::Kind::Null)
                continue;
            m_inserts.resize(first);
            WriteInserts();  // the rows before it fail first, as they would have
            RaiseNoBaseTable();
        }
        shape[1 + 2 * c] = 's';
        ++written;
    }
    if (m_insertRows > 0 && shape != m_insertShape) {
        const Cells cells(m_inserts.begin() + std::ptrdiff_t(first), m_inserts.end());
        m_inserts.resize(first);
        WriteInserts();
        m_inserts = cells;
        first = 0;
    }
    if (m_insertRows == 0) {
        m_insertShape = shape;
        m_insertFirst = m_insertAt;
    }
    if (written != n) {
        // Only the columns set are written: the others' cells leave the group.
        std::size_t kept = first;
        for (std::size_t c = 0; c < n; ++c)
            if (shape[1 + 2 * c] == 's')
                m_inserts[kept++] = m_inserts[first + c];
        m_inserts.resize(kept);
    }
    if (++m_insertRows == m_rowsPerGroup)
        WriteInserts();
}

void BatchWriter::SettleInsertGroup(std::optional<std::size_t> rowsAtHand)
{
    if (m_rowsPerInsert == 0)
        m_rowsPerInsert = std::size_t(std::max(1, m_session.RowsPerInsert(int(m_writable.size()))));
    // Once a whole group of the provider's has been written, its statement is ready for any write.
    m_rowsPerGroup = m_rowsPerInsert;
    if (rowsAtHand && !m_wholeGroupWritten)
        while (m_rowsPerGroup > 1 && *rowsAtHand < kGroupsThatPayForAStatement * m_rowsPerGroup)
            m_rowsPerGroup /= 2;
}

void BatchWriter::WriteInserts()
{
    const std::size_t rows = std::exchange(m_insertRows, 0);
    if (rows == 0)
        return;
    WriteInserts(m_inserts, rows, m_insertShape, m_insertFirst);
    m_inserts.clear();
}

void BatchWriter::WriteInserts(std::span<const StoredCell> cells, std::size_t rows, const std::string& shape,
                               std::size_t firstRow)
{
    if (rows > 1 && rows == m_rowsPerGroup && !cells.empty()) {
        std::string grouped = shape;
        grouped[0] = kInsertRows;
        grouped += std::to_string(rows);
        m_wholeGroupWritten = m_wholeGroupWritten || rows == m_rowsPerInsert;
        ProviderStatement& statement = StatementFor(grouped, rows);
        try {
            statement.ExecuteStored(cells);
            return;
        } catch (const com::ComError&) {
            if (!statement.FailedWithoutTrace())
                throw;
        }
        // Nothing of the group was written: each row again on its own finds the one at fault.
    }
    const std::size_t width = cells.size() / rows;
    for (std::size_t r = 0; r < rows; ++r) {
        const std::span<const StoredCell> row = cells.subspan(r * width, width);
        m_parameters.assign(row.begin(), row.end());
        if (!m_refused) {
            Run(shape);
            continue;
        }
        ProviderStatement& statement = StatementFor(shape, 1);
        statement.NameRefusals(true);
        const auto plain = qScopeGuard([&statement] { statement.NameRefusals(false); });
        try {
            Run(shape);
        } catch (const com::ComError& refusal) {
            // Only the store's refusal of the row by a rule of its table goes without the file;
            // it undid the row alone, so the rows written before it stand.
            if (!statement.RefusedRow() || !m_refused(firstRow + r, refusal))
                throw;
        }
    }
}

}  // namespace adodb
