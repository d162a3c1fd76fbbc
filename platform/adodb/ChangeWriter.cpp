#include "platform/adodb/ChangeWriter.h"

#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/BatchWriter.h"
#include "platform/adodb/CellRows.h"
#include "platform/adodb/Transaction.h"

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

std::int64_t ChangeWriter::Write(const CellRows& rows, std::span<const std::int64_t> locators)
{
    if (rows.Count() != locators.size())
        RaiseError(errors::InvalidArgument, QStringLiteral("Every changed row needs one locator."));
    Transaction transaction(m_session);
    // Rows found holding their values are stored rows that nothing is written to.
    const std::vector<bool> held = m_unchanged->Find(rows, locators);
    // Rows that set every column of the table, the usual changes, hand on their cells as held;
    // any other row its cells set. The locator follows them.
    const bool everyColumnOfTable = m_everyColumnOfTable;
    const bool everyColumn = everyColumnOfTable && rows.SetEveryColumn();
    std::vector<StoredCell> parameters(m_columns.size() + 1);
    std::string shape(m_columns.size(), everyColumn ? 's' : '-');
    std::vector<std::int64_t> unchanged;
    std::int64_t changed = 0;
    for (std::size_t row = 0; row < rows.Count(); ++row) {
        if (!held.empty() && held[row])
            continue;
        const std::span<const StoredCell> cells = rows.Row(row);
        const std::int64_t locator = locators[row];
        std::size_t count = 0;
        if (everyColumn) {
            count = std::copy(cells.begin(), cells.end(), parameters.begin()) - parameters.begin();
        } else {
            // Held apart from the shape's characters, which could be anything's bytes.
            char* const marks = shape.data();
            StoredCell* const set = parameters.data();
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // A cell never set leaves its column as stored.
                const StoredCell& cell = cells[c];
                const bool isSet = cell.kind != StoredCell::Kind::Empty;
                marks[c] = isSet ? 's' : '-';
                if (!isSet)
                    continue;
                if (!everyColumnOfTable && m_quoted[c].isEmpty())
                    RaiseNoBaseTable();
                set[count++] = cell;
            }
        }
        if (count == 0) {
            unchanged.push_back(locator);
            continue;
        }
        StoredCell& id = parameters[count];
        id = StoredCell();
        id.kind = StoredCell::Kind::Integer;
        id.word = locator;
        const std::int64_t written =
            StatementFor(shape).ExecuteStored(std::span<const StoredCell>(parameters.data(), count + 1));
        if (written == 0)
            unchanged.push_back(locator);
        changed += written;
    }
    CheckStored(std::move(unchanged));
    transaction.Commit();
    return changed;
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
    std::vector<std::pair<std::int64_t, QString>> differs;  // each term, after the rows found differing in it
    std::vector<DataTypeEnum> types;
    for (std::size_t c = 0; c < shape.size(); ++c) {
        if (shape[c] != 's')
            continue;
        const QString mark = QStringLiteral("?%1").arg(types.size() + 1);
        set << m_quoted[c] + QStringLiteral(" = ") + mark;
        // A date column keeps a text that reads as a number as that number, and so compares
        // such a text given for it; a date's text never reads as one. The column compared bare
        // (+) is compared without that reading of both texts, with the same answer.
        const QString compared = m_dateColumn[c] ? u'+' + m_quoted[c] : m_quoted[c];
        differs.emplace_back(m_unchanged->Differing()[c], compared + QStringLiteral(" IS NOT ") + mark);
        written << m_columns[c].baseColumn;
        types.push_back(m_columns[c].type);
    }
    // The store stops at the first term that holds: the columns the rows read were found
    // differing in most come first, the others in their order. Any order tells the same.
    std::stable_sort(differs.begin(), differs.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList terms;
    for (const auto& term : differs)
        terms << term.second;
    types.push_back(DataTypeEnum::BigInt);
    written << QString();  // the locator: compared, not stored
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?%4 AND (%5)")
                            .arg(m_quotedTable, set.join(QStringLiteral(", ")), m_locator)
                            .arg(types.size())
                            .arg(terms.join(QStringLiteral(" OR ")));
    return m_session.PrepareWrite(sql, types, m_table, written);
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
