#include "platform/adodb/writers/ChangeWriter.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/rows/CellRows.h"
#include "platform/adodb/provider/Transaction.h"

#include <QScopeGuard>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace adodb {

namespace {

// Locators asked for by one query when rows that changed nothing are looked for.
constexpr std::size_t kLocatorsAQuery = 4096;
// Locators that follow each other from this many on are asked for as a range.
constexpr std::size_t kShortestRange = 4;

bool IsDateType(DataTypeEnum type)
{
    return type == DataTypeEnum::Date || type == DataTypeEnum::DBDate || type == DataTypeEnum::DBTimeStamp;
}

}  // namespace

ChangeWriter::ChangeWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns,
                           const QString& uniqueTable)
    : m_session(session),
      m_columns(columns),
      m_table(BatchTable(columns, uniqueTable)),
      m_locator(session.RowLocatorName())
{
    if (m_locator.isEmpty())
        RaiseError(errors::Unspecified,
                   QStringLiteral("Insufficient key column information for updating or refreshing."));
    m_quotedTable = session.QuoteIdentifier(m_table);
    m_quoted.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!columns[i].baseColumn.isEmpty() && columns[i].baseTable.compare(m_table, Qt::CaseInsensitive) == 0)
            m_quoted[i] = session.QuoteIdentifier(columns[i].baseColumn);
    m_everyColumnOfTable = std::none_of(m_quoted.begin(), m_quoted.end(), [](const QString& q) { return q.isEmpty(); });
    m_dateColumn.resize(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        m_dateColumn[i] = IsDateType(columns[i].type);
    std::vector<bool> ofTable(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        ofTable[i] = !m_quoted[i].isEmpty();
    m_unchanged = std::make_unique<UnchangedRows>(session, m_table, columns, std::move(ofTable));
}

ChangeWriter::~ChangeWriter() = default;

std::int64_t ChangeWriter::Write(const CellRows& rows, std::span<const std::int64_t> locators,
                                 const BatchWriter::RowRefusal& refused)
{
    m_refused = &refused;
    const auto forget = qScopeGuard([this] { m_refused = nullptr; });
    return Write(rows, locators);
}

std::int64_t ChangeWriter::Write(const CellRows& rows, std::span<const std::int64_t> locators)
{
    if (rows.Count() != locators.size())
        RaiseError(errors::InvalidArgument, QStringLiteral("Every changed row needs one locator."));
    Transaction transaction(m_session);
    // Rows found holding their values are stored rows that nothing is written to.
    const std::vector<bool> held = m_unchanged->Find(rows, locators);
    // Rows that set every column of the table, the usual changes, hand on their cells as held;
    // any other row its cells set.
    const bool everyColumn = m_everyColumnOfTable && rows.SetEveryColumn();
    if (m_rowsPerGroup == 0)
        m_rowsPerGroup = std::size_t(std::max(1, m_session.RowsPerUpdate(int(m_columns.size() + 1))));
    m_groupCells = 0;
    m_groupRows = 0;
    m_groupPlaces.clear();
    Outcome outcome;
    for (std::size_t row = 0; row < rows.Count(); ++row)
        if (held.empty() || !held[row])
            TakeRow(rows.Row(row), locators[row], everyColumn, row, outcome);
    WriteRestOfGroup(outcome);
    CheckStored(std::move(outcome.unchanged));
    if (outcome.added)
        RaiseError(errors::RowNotLocated, errors::Text(errors::RowNotLocated));
    transaction.Commit();
    return outcome.changed;
}

void ChangeWriter::TakeRow(std::span<const StoredCell> cells, std::int64_t locator, bool everyColumn,
                           std::size_t place, Outcome& outcome)
{
    const std::size_t width = m_columns.size() + 1;
    const bool grouped = m_rowsPerGroup > 1;
    // A row to be grouped is set straight after the group's rows, any other into m_parameters.
    if (grouped && m_group.empty())
        m_group.resize(m_rowsPerGroup * width);
    std::vector<StoredCell>& parameters = m_parameters;
    parameters.resize(width);
    StoredCell* const set = grouped ? m_group.data() + m_groupCells : parameters.data();
    std::string& shape = m_shape;
    shape.assign(m_columns.size(), everyColumn ? 's' : '-');
    std::size_t count = 0;
    if (everyColumn) {
        count = std::size_t(std::copy(cells.begin(), cells.end(), set) - set);
    } else {
        // Held apart from the shape's characters, which could be anything's bytes.
        char* const marks = shape.data();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // A cell never set leaves its column as stored.
            const StoredCell& cell = cells[c];
            const bool isSet = cell.kind != StoredCell::Kind::Empty;
            marks[c] = isSet ? 's' : '-';
            if (!isSet)
                continue;
            if (!m_everyColumnOfTable && m_quoted[c].isEmpty())
                RaiseNoBaseTable();
            set[count++] = cell;
        }
    }
    if (count == 0) {
        outcome.unchanged.push_back(locator);
        return;
    }
    set[count] = StoredCell::OfInteger(locator);
    if (!grouped) {
        WriteAlone(shape, std::span<const StoredCell>(set, count + 1), place, outcome);
        return;
    }
    // Rows of one shape go in groups; the group before a row of another shape is written alone.
    if (m_groupRows > 0 && shape != m_groupShape) {
        std::copy(set, set + count + 1, parameters.begin());
        WriteRestOfGroup(outcome);
        std::copy(parameters.begin(), parameters.begin() + std::ptrdiff_t(count + 1), m_group.begin());
    }
    if (m_groupRows == 0)
        m_groupShape = shape;
    m_groupPlaces.push_back(place);
    m_groupCells += count + 1;
    if (++m_groupRows == m_rowsPerGroup)
        WriteGroup(outcome);
}

void ChangeWriter::WriteAlone(const std::string& shape, std::span<const StoredCell> row, std::size_t place,
                              Outcome& outcome)
{
    ProviderStatement& statement = StatementFor(shape);
    const bool refusable = m_refused && *m_refused;
    statement.NameRefusals(refusable);
    std::int64_t written = 0;
    try {
        written = statement.ExecuteStored(row);
    } catch (const com::ComError& refusal) {
        // The store undid the refused row alone: its stored row stays as it was.
        if (!refusable || !statement.RefusedRow() || !(*m_refused)(place, refusal))
            throw;
        return;
    }
    if (written == 0)
        outcome.unchanged.push_back(row.back().word);
    outcome.changed += written;
}

void ChangeWriter::WriteGroup(Outcome& outcome)
{
    if (ProviderStatement* statement = GroupStatement(m_groupShape)) {
        try {
            // A row that holds its values already changes nothing, and is stored all the same:
            // the statement adds the row of a locator that names none, and tells so.
            outcome.changed += statement->ExecuteStored(std::span<const StoredCell>(m_group.data(), m_groupCells));
            outcome.added = outcome.added || statement->AddedRows();
            m_groupCells = 0;
            m_groupRows = 0;
            m_groupPlaces.clear();
            return;
        } catch (const com::ComError&) {
            if (!statement->FailedWithoutTrace())
                throw;
        }
        // Nothing of the group was written: each row again on its own finds the one at fault.
    }
    WriteRestOfGroup(outcome);
}

void ChangeWriter::WriteRestOfGroup(Outcome& outcome)
{
    const std::size_t width = std::size_t(std::count(m_groupShape.begin(), m_groupShape.end(), 's')) + 1;
    const std::span<const StoredCell> group(m_group.data(), m_groupCells);
    for (std::size_t first = 0, row = 0; first + width <= group.size(); first += width, ++row)
        WriteAlone(m_groupShape, group.subspan(first, width), m_groupPlaces[row], outcome);
    m_groupCells = 0;
    m_groupRows = 0;
    m_groupPlaces.clear();
}

ProviderStatement* ChangeWriter::GroupStatement(const std::string& shape)
{
    auto it = m_groupStatements.find(shape);
    if (it != m_groupStatements.end())
        return it->second.get();
    // INSERT INTO t (a, b, c, <locator>) VALUES (?, ?, '', ?), … ON CONFLICT (<locator>) DO
    // UPDATE SET a = excluded.a, b = excluded.b WHERE a IS NOT excluded.a OR b IS NOT
    // excluded.b: each row changes its stored row where a value it sets differs, as the
    // statement of a row alone does. A column of the table the rows leave unset (c) keeps its
    // stored value; the empty text given for it goes only into a row the statement adds, which
    // fails the write.
    QStringList names, values, set, written;
    std::vector<DataTypeEnum> rowTypes;
    for (std::size_t c = 0; c < shape.size(); ++c) {
        if (m_quoted[c].isEmpty())
            continue;  // left unset: rows that set a column not of the table raised
        names << m_quoted[c];
        if (shape[c] != 's') {
            values << QStringLiteral("''");
            continue;
        }
        values << QStringLiteral("?");
        set << m_quoted[c] + QStringLiteral(" = excluded.") + m_quoted[c];
        written << m_columns[c].baseColumn;
        rowTypes.push_back(m_columns[c].type);
    }
    names << m_locator;
    values << QStringLiteral("?");
    written << QString();  // the locator: it finds the row, and is stored only in a row added
    rowTypes.push_back(DataTypeEnum::BigInt);
    const QString tuple = u'(' + values.join(QStringLiteral(", ")) + u')';
    QStringList tuples, allWritten;
    std::vector<DataTypeEnum> types;
    for (std::size_t r = 0; r < m_rowsPerGroup; ++r) {
        tuples << tuple;
        allWritten << written;
        types.insert(types.end(), rowTypes.begin(), rowTypes.end());
    }
    const QString terms = DifferingTerms(
        shape, [this](std::size_t column, std::size_t) { return QStringLiteral("excluded.") + m_quoted[column]; });
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3 ON CONFLICT (%4) DO UPDATE SET %5 WHERE %6")
                            .arg(m_quotedTable, names.join(QStringLiteral(", ")), tuples.join(QStringLiteral(", ")),
                                 m_locator, set.join(QStringLiteral(", ")), terms);
    it = m_groupStatements.emplace(shape, m_session.PrepareChangedRows(sql, types, m_table, allWritten)).first;
    return it->second.get();
}

ProviderStatement& ChangeWriter::StatementOfNewShape(const std::string& shape)
{
    auto it = m_statements.find(shape);
    if (it == m_statements.end())
        it = m_statements.emplace(shape, Prepare(shape)).first;
    m_lastShape = shape;
    m_lastStatement = it->second.get();
    return *m_lastStatement;
}

std::unique_ptr<ProviderStatement> ChangeWriter::Prepare(const std::string& shape)
{
    // UPDATE t SET a = ?1, b = ?2 WHERE <locator> = ?3 AND (a IS NOT ?1 OR b IS NOT ?2): each
    // value bound once, set and compared; the row is changed only when a value differs.
    QStringList set, written;
    std::vector<DataTypeEnum> types;
    for (std::size_t c = 0; c < shape.size(); ++c) {
        if (shape[c] != 's')
            continue;
        set << m_quoted[c] + QStringLiteral(" = ?%1").arg(types.size() + 1);
        written << m_columns[c].baseColumn;
        types.push_back(m_columns[c].type);
    }
    const QString terms =
        DifferingTerms(shape, [](std::size_t, std::size_t place) { return QStringLiteral("?%1").arg(place + 1); });
    types.push_back(DataTypeEnum::BigInt);
    written << QString();  // the locator: compared, not stored
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4 AND (%5)")
                            .arg(m_quotedTable, set.join(QStringLiteral(", ")), m_locator,
                                 QString::number(types.size()), terms);
    return m_session.PrepareWrite(sql, types, m_table, written);
}

QString ChangeWriter::DifferingTerms(const std::string& shape,
                                     const std::function<QString(std::size_t, std::size_t)>& valueOf) const
{
    std::vector<std::pair<std::int64_t, QString>> differs;  // each term, after the rows found differing in it
    for (std::size_t c = 0; c < shape.size(); ++c) {
        if (shape[c] != 's')
            continue;
        // A date column keeps a text that reads as a number as that number, and so compares
        // such a text given for it; a date's text never reads as one. The column compared bare
        // (+) is compared without that reading of both texts, with the same answer.
        const QString compared = m_dateColumn[c] ? u'+' + m_quoted[c] : m_quoted[c];
        differs.emplace_back(m_unchanged->Differing()[c], compared + QStringLiteral(" IS NOT ") + valueOf(c, differs.size()));
    }
    // The store stops at the first term that holds: the columns the rows read were found
    // differing in most come first, the others in their order. Any order tells the same.
    std::stable_sort(differs.begin(), differs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList terms;
    for (const auto& term : differs)
        terms << term.second;
    return terms.join(QStringLiteral(" OR "));
}

void ChangeWriter::CheckStored(std::vector<std::int64_t> locators)
{
    std::sort(locators.begin(), locators.end());
    locators.erase(std::unique(locators.begin(), locators.end()), locators.end());
    // The locators are numbers: written into the query, they can only be numbers. Rows changed
    // in the order they are stored lie side by side, so runs are asked for as ranges.
    for (std::size_t first = 0; first < locators.size(); first += kLocatorsAQuery) {
        const std::size_t last = std::min(locators.size(), first + kLocatorsAQuery);
        QStringList terms;
        QStringList singles;
        for (std::size_t i = first; i < last;) {
            std::size_t end = i + 1;
            while (end < last && locators[end] == locators[end - 1] + 1)
                ++end;
            if (end - i >= kShortestRange) {
                terms << QStringLiteral("%1 BETWEEN %2 AND %3").arg(m_locator).arg(locators[i]).arg(locators[end - 1]);
            } else {
                for (std::size_t k = i; k < end; ++k)
                    singles << QString::number(locators[k]);
            }
            i = end;
        }
        if (!singles.isEmpty())
            terms << m_locator + QStringLiteral(" IN (") + singles.join(QLatin1Char(',')) + QLatin1Char(')');
        const std::unique_ptr<ProviderCursor> found = m_session.Query(
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(m_quotedTable, terms.join(QStringLiteral(" OR "))));
        Row count;
        if (!found->Fetch(count) || count.empty() || count.front().toInt64() != std::int64_t(last - first))
            RaiseError(errors::RowNotLocated, errors::Text(errors::RowNotLocated));
    }
}

}  // namespace adodb
