#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/values/StoredCell.h"
#include "platform/adodb/foxpro/BoundValue.h"
#include "platform/adodb/foxpro/ConnectionSettings.h"
#include "platform/adodb/foxpro/WriteChecks.h"

#include <array>
#include <cstddef>
#include <span>
#include <sqlite3.h>
#include <vector>

namespace adodb::foxpro {

// Binds the usual stored cells of a write statement's rows, the way of each parameter decided
// once for the statement instead of for every value: a plain ASCII text straight from its cell,
// a day of the years 1 to 9999 as its text in the parameter's own room, a number or Null as it
// is. Each is bound and told fitting exactly as its BoundValue would be; any other cell is left
// to a BoundValue. The parameters of a statement of several rows repeat their ways row after
// row: the texts of a row's text columns, the most of its values, are bound in a loop of their
// own, without asking each value's kind first.
class StoredCellBinder {
public:
    StoredCellBinder() = default;
    // For parameters parameters; types: the type of the column each goes to (Empty past its end).
    // textsReadAtStep: the store reads a text bound without a copy where it lies when the
    // statement steps, not when it is bound (TextsReadAtStep).
    StoredCellBinder(std::size_t parameters, const std::vector<DataTypeEnum>& types, const WriteChecks& checks,
                     bool textsReadAtStep);

    // Whether a store reads a text bound without a copy (SQLITE_STATIC) where it lies when a
    // statement steps: SQLite's interface does not promise it, but a database that keeps its
    // texts in UTF-8 does so, which its test holds; one that keeps UTF-16 converts, so copies,
    // the text when it is bound. Asked of the connection's main database once its schema is read.
    static bool TextsReadAtStep(sqlite3* db);
    // A binder tells which parameters of its statement are still bound to its own rooms: a copy
    // would tell it of another's.
    StoredCellBinder(const StoredCellBinder&) = delete;
    StoredCellBinder& operator=(const StoredCellBinder&) = delete;
    StoredCellBinder(StoredCellBinder&&) = default;
    StoredCellBinder& operator=(StoredCellBinder&&) = default;

    // Binds each usual cell of cells (one a parameter, the cell at place i to parameter i + 1),
    // clearing fits for one that does not surely fit by the statement's checks, and adds the
    // place of each other cell to aside, unbound. Gives SQLite's result, SQLITE_OK or the first
    // refusal (binding stops there). The cells' texts must stay until the statement is bound
    // anew; a day's text stays here till then. A day of a column that takes no texts is written
    // into its parameter's room, which the parameter, bound to it by an earlier run and to nothing
    // since, reads without being bound again where the store reads texts at step
    // (TextsReadAtStep); anywhere else the parameter is bound to its room anew for every run.
    int BindUsual(sqlite3_stmt* statement, std::span<const StoredCell> cells, const WriteChecks& checks, bool& fits,
                  std::vector<std::size_t>& aside);

    // Tells the binder that every parameter was bound by other means (the values of a run of
    // Variants): none is still bound to its day's room. (A cell BindUsual sets aside leaves its
    // room there.)
    void AllBoundElsewhere();

private:
    struct Parameter {
        bool fixedLength = false;  // a text loses its trailing blanks
        bool dayWithTime = false;
        bool dayFits = false;              // the text of every day of the years 1 to 9999 surely fits
        // Its column takes no texts and the store reads texts at step: its day's room stays bound.
        bool keepsDayBound = false;
        ColumnChecks::FittingReals reals;  // the reals that surely fit
        // Plain texts of fewer bytes surely fit; 0 where none is taken for a sure fit.
        std::size_t textsBelow = 0;

        bool SameWayForTexts(const Parameter& other) const
        {
            return fixedLength == other.fixedLength && textsBelow == other.textsBelow;
        }
    };
    // A text column of the rows: its place in a row, the number of its parameter in a statement
    // of one row (its place + 1), and the bytes below which its texts fit.
    struct TextColumn {
        std::size_t column = 0;
        int parameter = 1;
        std::size_t textsBelow = 0;
    };
    // The room of a parameter's day text, and whether the parameter is bound to it: then a day
    // written there is what the statement reads, with no new binding.
    struct DayRoom {
        std::array<char, BoundValue::kLongestDayText> text;
        bool bound = false;
    };

    // Binds the cell at place i as its kind asks (any kind); SQLITE_OK with i added to aside for
    // a cell left to a BoundValue.
    [[gnu::always_inline]] int BindAny(sqlite3_stmt* statement, std::size_t i, const StoredCell& cell,
                                       const WriteChecks& checks, bool& fits, std::vector<std::size_t>& aside);
    // Binds the cells of a row (from row on) in these text columns, all of fixed length or none.
    // Inlined in the loop over the rows, which calls nothing else for a row of usual texts.
    template <bool fixedLength>
    [[gnu::always_inline]] int BindTexts(sqlite3_stmt* statement, const std::vector<TextColumn>& columns,
                                         std::size_t row, const StoredCell* rowCells, const WriteChecks& checks,
                                         bool& fits, std::vector<std::size_t>& aside);
    // BindAny of a text column's cell that is no plain text, out of its loop's way.
    [[gnu::noinline]] int BindOtherInTextColumn(sqlite3_stmt* statement, std::size_t i, const StoredCell& cell,
                                                const WriteChecks& checks, bool& fits, std::vector<std::size_t>& aside);

    std::vector<Parameter> m_parameters;
    std::vector<DayRoom> m_days;                 // by parameter, the text of the day bound to it
    std::size_t m_rowWidth = 1;                  // parameters a row: the ways repeat with every row
    std::vector<TextColumn> m_fixedLengthTexts;  // the text columns of a row that drop trailing blanks
    std::vector<TextColumn> m_texts;             // its other text columns
    std::vector<std::size_t> m_otherColumns;
};

}  // namespace adodb::foxpro
