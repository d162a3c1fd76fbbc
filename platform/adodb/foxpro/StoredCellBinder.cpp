#include "platform/adodb/foxpro/StoredCellBinder.h"

#include "platform/adodb/values/ValueRules.h"
#include "platform/adodb/foxpro/SqliteHandles.h"
#include "platform/system/Contract.h"

#include <cstring>

namespace adodb::foxpro {

namespace {
// A day as a column of this type is handed it, bound as a BoundValue binds it.
BoundValue BoundDay(DataTypeEnum columnType)
{
    StoredCell day;
    day.kind = StoredCell::Kind::Day;
    BoundValue bound;
    bound.Assign(day, columnType);
    return bound;
}

bool IsTextType(DataTypeEnum type)
{
    return ValueRules::CategoryOf(type) == ValueRules::Category::Text;
}
}  // namespace

bool StoredCellBinder::TextsReadAtStep(sqlite3* db)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA main.encoding", -1, &raw, nullptr) != SQLITE_OK)
        return false;
    const StatementHandle statement(raw);
    if (sqlite3_step(raw) != SQLITE_ROW)
        return false;
    const auto* encoding = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
    return encoding && std::strcmp(encoding, "UTF-8") == 0;
}

StoredCellBinder::StoredCellBinder(std::size_t parameters, const std::vector<DataTypeEnum>& types,
                                   const WriteChecks& checks, bool textsReadAtStep)
    : m_parameters(parameters), m_days(parameters)
{
    // Every day of those years is written in digits of the same places, with its time of day or
    // without: the checks take all of them as they take one of the two.
    const BoundValue dayAlone = BoundDay(DataTypeEnum::DBDate);
    const BoundValue dayWithTime = BoundDay(DataTypeEnum::DBTimeStamp);
    for (std::size_t i = 0; i < parameters; ++i) {
        Parameter& way = m_parameters[i];
        const DataTypeEnum type = i < types.size() ? types[i] : DataTypeEnum::Empty;
        way.fixedLength = type == DataTypeEnum::Char;
        way.textsBelow = checks.TextBytesBelow(i);
        way.dayWithTime = BoundValue::DayWithTime(type);
        way.dayFits = checks.Fits(i, way.dayWithTime ? dayWithTime : dayAlone);
        // A text column's parameters are bound by the loop of texts, which tells no room; a store
        // that reads a text only as it is bound has each row's day bound anew.
        way.keepsDayBound = textsReadAtStep && !IsTextType(type);
        way.reals = checks.RealsSurelyFitting(i);
    }
    const auto typeOf = [&types](std::size_t i) { return i < types.size() ? types[i] : DataTypeEnum::Empty; };
    // The fewest parameters a row whose text columns repeat, with their ways, in every row.
    const auto repeatsEvery = [&](std::size_t width) {
        if (width == 0 || parameters % width != 0)
            return false;
        for (std::size_t i = width; i < parameters; ++i) {
            const std::size_t first = i % width;
            const bool text = IsTextType(typeOf(i));
            if (text != IsTextType(typeOf(first)) || (text && !m_parameters[i].SameWayForTexts(m_parameters[first])))
                return false;
        }
        return true;
    };
    m_rowWidth = 1;
    while (m_rowWidth < parameters && !repeatsEvery(m_rowWidth))
        ++m_rowWidth;
    for (std::size_t c = 0; c < m_rowWidth && c < parameters; ++c) {
        if (IsTextType(typeOf(c)))
            (m_parameters[c].fixedLength ? m_fixedLengthTexts : m_texts)
                .push_back({c, int(c) + 1, m_parameters[c].textsBelow});
        else
            m_otherColumns.push_back(c);
    }
}

inline int StoredCellBinder::BindAny(sqlite3_stmt* statement, std::size_t i, const StoredCell& cell,
                                     const WriteChecks& checks, bool& fits, std::vector<std::size_t>& aside)
{
    const Parameter& way = m_parameters[i];
    const int index = int(i) + 1;
    DayRoom& room = m_days[i];
    if (cell.kind == StoredCell::Kind::Day && BoundValue::IsWrittenDay(cell.word)) {
        fits = fits && way.dayFits;
        const std::size_t length = BoundValue::PutDayText(cell.word, way.dayWithTime, room.text.data());
        // Every day of those years has a text of the one length of its parameter.
        TARNWELL_EXPECTS(length == (way.dayWithTime ? BoundValue::kLongestDayText : BoundValue::kDayAloneText));
        if (room.bound)
            return SQLITE_OK;
        const int rc = BoundValue::BindText(statement, index, std::string_view(room.text.data(), length),
                                            ConnectionSettings::WriteBinding);
        room.bound = way.keepsDayBound && rc == SQLITE_OK;
        return rc;
    }
    // Bound to anything else, the parameter leaves its day's room.
    room.bound = false;
    switch (cell.kind) {
    case StoredCell::Kind::Text: {
        // A plain text that surely fits its column.
        std::string_view text;
        if (!BoundValue::PlainText(cell, way.fixedLength, text) || text.size() >= way.textsBelow)
            break;
        return BoundValue::BindText(statement, index, text, ConnectionSettings::WriteBinding);
    }
    case StoredCell::Kind::Real:
        fits = fits && way.reals.Hold(cell.real);
        return sqlite3_bind_double(statement, index, cell.real);
    case StoredCell::Kind::Logical:
    case StoredCell::Kind::Integer:
        fits = fits && checks.IntegerSurelyFits(i, cell.word);
        return sqlite3_bind_int64(statement, index, cell.word);
    case StoredCell::Kind::Empty:
    case StoredCell::Kind::Null: return sqlite3_bind_null(statement, index);  // no check refuses Null
    default: break;
    }
    aside.push_back(i);
    return SQLITE_OK;
}

void StoredCellBinder::AllBoundElsewhere()
{
    for (DayRoom& room : m_days)
        room.bound = false;
}

int StoredCellBinder::BindOtherInTextColumn(sqlite3_stmt* statement, std::size_t i, const StoredCell& cell,
                                            const WriteChecks& checks, bool& fits, std::vector<std::size_t>& aside)
{
    return BindAny(statement, i, cell, checks, fits, aside);
}

template <bool fixedLength>
inline int StoredCellBinder::BindTexts(sqlite3_stmt* statement, const std::vector<TextColumn>& columns, std::size_t row,
                                       const StoredCell* rowCells, const WriteChecks& checks, bool& fits,
                                       std::vector<std::size_t>& aside)
{
    for (const TextColumn& text : columns) {
        const StoredCell& cell = rowCells[text.column];
        std::string_view bytes;
        int rc;
        // A text told bare that surely fits, the usual one of a fixed-length column; else a plain
        // text that surely fits its column; any other cell by its kind.
        if (fixedLength && cell.IsBareText() && cell.utf8.size() < text.textsBelow)
            rc = BoundValue::BindBareText(statement, int(row) + text.parameter, cell, ConnectionSettings::WriteBinding);
        else if (cell.kind == StoredCell::Kind::Text && BoundValue::PlainText(cell, fixedLength, bytes)
                 && bytes.size() < text.textsBelow)
            rc = BoundValue::BindText(statement, int(row) + text.parameter, bytes, ConnectionSettings::WriteBinding);
        else
            rc = BindOtherInTextColumn(statement, row + text.column, cell, checks, fits, aside);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

int StoredCellBinder::BindUsual(sqlite3_stmt* statement, std::span<const StoredCell> cells, const WriteChecks& checks,
                                bool& fits, std::vector<std::size_t>& aside)
{
    // Most statements have text columns of one of the two ways only: the other's loop is not entered.
    const bool fixedLengthTexts = !m_fixedLengthTexts.empty(), otherTexts = !m_texts.empty();
    for (std::size_t row = 0; row < cells.size(); row += m_rowWidth) {
        const StoredCell* const rowCells = cells.data() + row;
        if (fixedLengthTexts)
            if (const int rc = BindTexts<true>(statement, m_fixedLengthTexts, row, rowCells, checks, fits, aside);
                rc != SQLITE_OK)
                return rc;
        if (otherTexts)
            if (const int rc = BindTexts<false>(statement, m_texts, row, rowCells, checks, fits, aside);
                rc != SQLITE_OK)
                return rc;
        for (const std::size_t column : m_otherColumns)
            if (const int rc = BindAny(statement, row + column, rowCells[column], checks, fits, aside); rc != SQLITE_OK)
                return rc;
    }
    return SQLITE_OK;
}

}  // namespace adodb::foxpro
