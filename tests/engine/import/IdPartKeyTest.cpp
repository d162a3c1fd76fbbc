// The key of one part of an id: a line's value and a stored value make one key exactly when a
// record-set filter on the part's column finds the one by the other, the line's value read as the
// import stores it.
#include "engine/import/IdPartKey.h"
#include "framework/values/basApplication.h"
#include "platform/component/ComError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace enginetest {
namespace {

using engine::IdPartKey;
using Type = adodb::DataTypeEnum;

// Builds a column named ID. Only a Char column is fixed-length; size, precision and scale default
// to 0.
adodb::ColumnInfo Column(Type type, int size = 0, int precision = 0, int scale = 0)
{
    adodb::ColumnInfo column;
    column.name = QStringLiteral("ID");
    column.type = type;
    column.definedSize = size;
    column.precision = precision;
    column.numericScale = scale;
    column.fixedLength = type == Type::Char;
    return column;
}

const adodb::ColumnInfo kWhole = Column(Type::Numeric, 0, 10, 0);     // N(10,0)
const adodb::ColumnInfo kDecimals = Column(Type::Numeric, 0, 10, 2);  // N(10,2)
const adodb::ColumnInfo kInteger = Column(Type::Integer);             // I
const adodb::ColumnInfo kDate = Column(Type::DBDate);                 // D
const adodb::ColumnInfo kDateTime = Column(Type::DBTimeStamp);        // T
const adodb::ColumnInfo kLogical = Column(Type::Boolean);             // L
const adodb::ColumnInfo kText = Column(Type::Char, 6);                // C(6)

// A UTC date and time at the given hour; hour 0 gives the midnight a date column holds.
sys::Variant At(int year, int month, int day, int hour = 0)
{
    return sys::Variant(QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC));
}

TEST(IdPartKeyTest, ALineFindsTheStoredValueItWouldBeStoredAs)
{
    // A Reading whose first part is the text 9999999.99, given with the N(10,2) column; its other
    // parts are empty.
    const IdPartKey::Reading decimals{QStringLiteral("9999999.99"), {}, {}};
    // A Reading of LOGYES and "T": with it, "t" reads as true and "Y" as false, as the cases show.
    const IdPartKey::Reading yesIsT{{}, QStringLiteral("LOGYES"), QStringLiteral("T")};
    // Each case keys the line with the element's reading and the stored value with the column
    // alone, and says whether the two keys meet.
    const struct {
        const char* name;
        adodb::ColumnInfo column;
        IdPartKey::Reading reading;
        const char* line;
        sys::Variant stored;
        bool meets;
    } cases[] = {
        {"leading zeros", kWhole, {}, "00012", sys::Variant(std::int64_t(12)), true},
        {"a whole number read as a double", kWhole, {}, "12", sys::Variant(12.0), true},
        {"a point and zeros", kWhole, {}, "5.00", sys::Variant(std::int64_t(5)), true},
        {"a sign and an exponent", kWhole, {}, "+1e1", sys::Variant(std::int64_t(10)), true},
        {"minus zero", kWhole, {}, "-0", sys::Variant(std::int64_t(0)), true},
        {"a fraction rounded as stored", kWhole, {}, "5.4", sys::Variant(std::int64_t(5)), true},
        {"another number", kWhole, {}, "13", sys::Variant(std::int64_t(12)), false},
        {"a number's key as text", kWhole, {}, "#5", sys::Variant(std::int64_t(5)), false},
        {"too large for the column, still its number", kWhole, {}, "99999999999", sys::Variant(99999999999.0), true},
        {"decimals as stored", kDecimals, decimals, "1.50", sys::Variant(1.5), true},
        {"decimals rounded to the scale", kDecimals, decimals, "1.504", sys::Variant(1.5), true},
        {"other decimals", kDecimals, decimals, "1.51", sys::Variant(1.5), false},
        {"an integer column", kInteger, {}, "007", sys::Variant(std::int64_t(7)), true},
        {"a month-first date", kDate, {}, "01/02/2000", At(2000, 1, 2), true},
        {"a date without leading zeros", kDate, {}, "1/2/2000", At(2000, 1, 2), true},
        {"a two-digit year", kDate, {}, "01/02/00", At(2000, 1, 2), true},
        {"a date and time in a date column", kDate, {}, "01/02/2000 10:00", At(2000, 1, 2), true},
        {"day and month the other way", kDate, {}, "02/01/2000", At(2000, 1, 2), false},
        {"an ISO date, no date to the import", kDate, {}, "2000-01-02", At(2000, 1, 2), false},
        {"no date", kDate, {}, "13/45/2000", At(2000, 1, 2), false},
        {"a date at midnight", kDateTime, {}, "01/02/2000", At(2000, 1, 2), true},
        {"a date against its time of day", kDateTime, {}, "01/02/2000", At(2000, 1, 2, 10), false},
        {"Y for true", kLogical, {}, "Y", sys::Variant(true), true},
        {"a word with Y for true", kLogical, {}, "yes", sys::Variant(true), true},
        {"N for false", kLogical, {}, "N", sys::Variant(false), true},
        {"the element's own yes", kLogical, yesIsT, "t", sys::Variant(true), true},
        {"Y, not the element's yes, for false", kLogical, yesIsT, "Y", sys::Variant(false), true},
        {"a stored logical as a number", kLogical, {}, "Y", sys::Variant(std::int64_t(1)), true},
        {"a text in any case", kText, {}, "ab", sys::Variant(QStringLiteral("AB    ")), true},
        {"a text of digits", kText, {}, "005", sys::Variant(QStringLiteral("5")), false},
    };
    for (const auto& c : cases) {
        // The key of a line is made with the element's reading, as the line would be read.
        const IdPartKey line(c.column, c.reading);
        // The key of a stored value is made from the column alone.
        const IdPartKey stored(c.column);
        // OfStored yields an optional. An empty one never equals a line's key, so a stored value
        // with no key meets no line. Example: "5.4" in N(10,0) meets 5 once rounded, and "1.504"
        // in N(10,2) meets 1.5.
        EXPECT_EQ(line.OfLine(QString::fromLatin1(c.line)) == stored.OfStored(c.stored), c.meets)
            << c.name << ": " << line.OfLine(QString::fromLatin1(c.line)).toStdString() << " against "
            << stored.OfStored(c.stored).value_or(QStringLiteral("(none)")).toStdString();
    }
}

// An empty value, or one that is no number, has the key of what the import stores for it, so a
// file imported again finds the rows it stored: Null for an empty date, whatever the conversion
// makes of a number column's text.
TEST(IdPartKeyTest, AValueFindsWhatTheImportStoresForItEvenEmpty)
{
    // In both date columns, an empty text and "/  /" take the key of a stored Null. That key
    // differs from the key of 12/30/1899, so an empty date is no day.
    for (const adodb::ColumnInfo& column : {kDate, kDateTime}) {
        const IdPartKey part(column);
        for (const char* empty : {"", "/  /"}) {
            EXPECT_EQ(part.OfLine(QString::fromLatin1(empty)), part.OfStored(sys::Variant::null()).value()) << empty;
            EXPECT_NE(part.OfLine(QString::fromLatin1(empty)), part.OfStored(At(1899, 12, 30)).value()) << empty;
        }
    }
    // A stored Null in a text column has no key, so no line can meet it.
    EXPECT_FALSE(IdPartKey(kText).OfStored(sys::Variant::null()).has_value()) << "no filter finds a Null by a text";

    const IdPartKey::Reading decimals{QStringLiteral("9999999.99"), {}, {}};
    const struct {
        adodb::ColumnInfo column;
        IdPartKey::Reading reading;
    } numberColumns[] = {{kWhole, {}}, {kInteger, {}}, {kDecimals, decimals}};
    for (const auto& c : numberColumns) {
        const IdPartKey part(c.column, c.reading);
        // An empty text, texts that are no number or only start as one, zero and a plain number.
        for (const char* text : {"", "abc", "5x", "0", "7"}) {
            const QString line = QString::fromLatin1(text);
            SCOPED_TRACE(text);
            std::optional<sys::Variant> stored;
            try {
                // The import's own number conversion decides what, if anything, the line stores.
                stored = framework::basApplication::ConvertImportedNumber(c.column.type, line);
            } catch (const com::ComError&) {
                // Refused: the line stores nothing, and its id is its own.
            }
            // A stored line must meet the key of what it stores. A refused line must not meet the
            // key of 0, so it cannot take a row stored as 0.
            if (stored)
                EXPECT_EQ(part.OfLine(line), part.OfStored(*stored).value());
            else
                EXPECT_NE(part.OfLine(line), part.OfStored(sys::Variant(std::int64_t(0))).value());
        }
    }
}

TEST(IdPartKeyTest, EachValueHasOneKeyAndOtherValuesOthers)
{
    const struct {
        const char* name;
        adodb::ColumnInfo column;
        std::vector<const char*> sameValue;
        std::vector<const char*> others;
    } cases[] = {
        {"numbers", kWhole, {"5", "005", "5.0", "5.00", "+5", " 5", "0.5e1"}, {"6", "50", "-5", "five", "", "5x"}},
        {"zero", kWhole, {"0", "-0", "0.0", "000"}, {"1", "0.6"}},
        {"dates", kDate, {"01/02/2000", "1/2/2000", "01/02/00"}, {"01/03/2000", "2000-01-02", "", "01022000"}},
        {"texts", kText, {"ab", "AB", "ab  "}, {" ab", "a b", "abc"}},
    };
    for (const auto& c : cases) {
        const IdPartKey part(c.column);
        // The first value's key is the one every other spelling is held to.
        const QString key = part.OfLine(QString::fromLatin1(c.sameValue.front()));
        // Every spelling of one value must give that key, e.g. "0.5e1" and " 5" for 5.
        for (const char* same : c.sameValue)
            EXPECT_EQ(part.OfLine(QString::fromLatin1(same)), key) << c.name << ": " << same;
        // Every other value must give a different key, the empty text included.
        for (const char* other : c.others)
            EXPECT_NE(part.OfLine(QString::fromLatin1(other)), key) << c.name << ": " << other;
    }
    // IsText holds for the text column and not for the number column.
    EXPECT_TRUE(IdPartKey(kText).IsText());
    EXPECT_FALSE(IdPartKey(kWhole).IsText());
}

}  // namespace
}  // namespace enginetest
