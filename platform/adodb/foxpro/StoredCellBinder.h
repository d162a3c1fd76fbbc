#pragma once

#include "platform/adodb/AdoEnums.h"
#include "platform/adodb/StoredCell.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ConnectionSettings.h"
#include "platform/adodb/foxpro/WriteChecks.h"

#include <array>
#include <cstddef>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace adodb::foxpro {

// Binds the usual stored cells of a write statement's rows, the way of each parameter decided
// once for the statement instead of for every value: a plain ASCII text straight from its cell,
// a day of the years 1 to 9999 as its text in the parameter's own room, a number or Null as it is. Each is bound and
// told fitting exactly as its BoundValue would be; any other cell is left to a BoundValue.
class StoredCellBinder {
public:
    // BindUsual's answer for a cell it leaves to a BoundValue.
    static constexpr int kNotUsual = -1;

    StoredCellBinder() = default;
    // For parameters parameters; types: the type of the column each goes to (Empty past its end).
    StoredCellBinder(std::size_t parameters, const std::vector<DataTypeEnum>& types, const WriteChecks& checks);

    // Binds the cell to the parameter (from 0) when it is a usual value, clearing fits unless it
    // surely fits by the statement's checks, and gives SQLite's result; kNotUsual, nothing
    // bound, for any other value. The cell's text must stay until the statement is bound anew;
    // a day's text stays here till then.
    [[gnu::always_inline]] int BindUsual(sqlite3_stmt* statement, std::size_t parameter, const StoredCell& cell,
                                         const WriteChecks& checks, bool& fits)
    {
        Parameter& way = m_parameters[parameter];
        const int index = int(parameter) + 1;
        if (cell.kind == StoredCell::Kind::Text) {
            // A plain text that surely fits its column.
            std::string_view text;
            if (!BoundValue::PlainText(cell, way.fixedLength, text) || text.size() >= way.textsBelow)
                return kNotUsual;
            return BoundValue::BindText(statement, index, text, ConnectionSettings::WriteBinding);
        }
        switch (cell.kind) {
        case StoredCell::Kind::Day: {
            if (!BoundValue::IsWrittenDay(cell.word))
                return kNotUsual;
            fits = fits && way.dayFits;
            const std::size_t length = BoundValue::PutDayText(cell.word, way.dayWithTime, way.dayText.data());
            return BoundValue::BindText(statement, index, std::string_view(way.dayText.data(), length),
                                        ConnectionSettings::WriteBinding);
        }
        case StoredCell::Kind::Real:
            fits = fits && checks.RealSurelyFits(parameter, cell.real);
            return sqlite3_bind_double(statement, index, cell.real);
        case StoredCell::Kind::Logical:
        case StoredCell::Kind::Integer:
            fits = fits && checks.IntegerSurelyFits(parameter, cell.word);
            return sqlite3_bind_int64(statement, index, cell.word);
        case StoredCell::Kind::Empty:
        case StoredCell::Kind::Null: return sqlite3_bind_null(statement, index);  // no check refuses Null
        default: return kNotUsual;
        }
    }

private:
    struct Parameter {
        bool fixedLength = false;  // a text loses its trailing blanks
        // Plain texts of fewer bytes surely fit; 0 where none is taken for a sure fit.
        std::size_t textsBelow = 0;
        bool dayWithTime = false;
        bool dayFits = false;  // the text of every day of the years 1 to 9999 surely fits
        std::array<char, BoundValue::kLongestDayText> dayText{};
    };

    std::vector<Parameter> m_parameters;
};

}  // namespace adodb::foxpro
