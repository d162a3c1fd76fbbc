/*
 * Tests clsDateHandler's date helpers. They validate date texts with or without a message box and
 * recognise the empty date texts and fields. They also convert record-set values to form texts and
 * back, compare dates by operator code and by range, format dates, and pick the later or earlier
 * of two dates. Each test builds a const clsDateHandler and checks results case by case. A
 * ui::ScriptedUi records the boxes the code shows, and a TrapRecorder hooks the error trap to
 * record which procedures report to it. Raised errors are read back as numbers through
 * errorNumberRaisedBy.
 */
#include "framework/values/clsDateHandler.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "platform/component/ComError.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

#include <vector>

using framework::clsDateHandler;

namespace {

// Records what reaches the error trap; the helpers under test must report nothing here.
struct TrapRecorder {
    // Procedure names in the order they reach the trap; a case compares only the names added since
    // it started.
    std::vector<QString> procedures;
    // As a member, the hook is installed for exactly the recorder's lifetime; the callback keeps
    // the procedure name and ignores the error, the other text and the number.
    framework::ScopedErrorTrapHook hook{[this](const com::ComError&, const QString& procedure, const QString&, int) {
        procedures.push_back(procedure);
        return false;
    }};
};

}  // namespace

// A rejected date either shows one box or reaches the trap, never both: "13/01/2003" shows the
// box, while "Jan 2, 2003" and "1-2-2003" show none and are trapped under "IsDateValid".
TEST(clsDateHandlerTest, IsDateValidShowsTheMessageOnlyForRejectedDates)
{
    const struct {
        const char* date;
        const char* emptyValue;
        bool valid;
        bool box;
        // Defaults to false, so only the two trapped rows give a fifth value.
        bool trapped = false;
    } cases[] = {
        {"  /  /  ", "  /  /  ", true, false},  // the empty value itself
        {"12/31/2003", "", true, false},
        {"01/02/03", "  /  /  ", true, false},
        {"2/29/2000", "", true, false},
        {"13/01/2003", "", false, true},  // month 13
        {"2003/01/02", "", false, true},  // year first: 2003 before the "/"
        {"2/29/2001", "", false, true},   // no such day
        {"abc", "", false, true},
        {"", "  /  /  ", false, true},
        {"Jan 2, 2003", "", false, false, true},  // a date without "/": no month to take, a trapped failure
        {"1-2-2003", "", false, false, true},
    };
    // One recorder serves the whole loop, so each case remembers how many names were there before
    // it ran.
    TrapRecorder trap;
    const clsDateHandler dates;
    for (const auto& c : cases) {
        // A fresh responder per case, so boxes() holds only what this case showed.
        ui::ScriptedUi scripted;
        const std::size_t trappedBefore = trap.procedures.size();
        // The date the check passes silently, read at once and never with a box.
        const QDateTime read = dates.ValidDate(QString::fromLatin1(c.date));
        // IsDateValid accepts the empty value on its own, so what ValidDate makes of that text is
        // not held against c.valid; for "" against "  /  /  " the two still agree.
        if (QLatin1String(c.date) != QLatin1String(c.emptyValue)) {
            EXPECT_EQ(read.isValid(), c.valid) << c.date;
        }
        if (read.isValid()) {
            // A date read as valid must be exactly what DateConversion::parse gives, so "01/02/03"
            // and "01/02/2003" can be told apart only by that conversion.
            EXPECT_EQ(read, framework::DateConversion::parse(QString::fromLatin1(c.date))) << c.date;
        }
        // The third argument is the message; only the prompt of the box comes from it.
        EXPECT_EQ(dates.IsDateValid(QString::fromLatin1(c.date), QString::fromLatin1(c.emptyValue),
                                    QStringLiteral("Invalid date.")),
                  c.valid)
            << c.date;
        // ASSERT rather than EXPECT, so boxes()[0] below is never read when the count is wrong.
        ASSERT_EQ(scripted.boxes().size(), c.box ? 1u : 0u) << c.date;
        if (c.box) {
            EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Invalid date."));
            // Title, icon and buttons are fixed by IsDateValid whatever the message.
            EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Invalid data"));
            EXPECT_EQ(scripted.boxes()[0].icon, ui::MsgBox::Information);
            EXPECT_EQ(scripted.boxes()[0].buttons, ui::MsgBox::OKOnly);
        }
        // The names added during this case: one "IsDateValid" for a trapped row, none otherwise.
        const std::vector<QString> trapped(trap.procedures.begin() + static_cast<std::ptrdiff_t>(trappedBefore),
                                           trap.procedures.end());
        EXPECT_EQ(trapped, c.trapped ? std::vector<QString>{QStringLiteral("IsDateValid")} : std::vector<QString>{})
            << c.date;
    }
}

// The empty texts are matched exactly, with no trimming: "__/__/__  " with its two trailing blanks
// is empty but "__/__/__" is not, "12/30/1899" is empty but "12/30/99" is not, and a leading blank
// makes " 12:00:00 AM" a non-empty text.
TEST(clsDateHandlerTest, IsDateEmptyKnowsExactlyTheEmptyTexts)
{
    const clsDateHandler dates;
    for (const char* text : {"", "  /  /  ", "/  /", "__/__/__  ", "12:00:00 AM", "12/30/1899"})
        EXPECT_TRUE(dates.IsDateEmpty(QString::fromLatin1(text))) << '"' << text << '"';
    for (const char* text : {"   /  /  ", " ", "__/__/__", "12/30/99", "01/02/03", " 12:00:00 AM"})
        EXPECT_FALSE(dates.IsDateEmpty(QString::fromLatin1(text))) << '"' << text << '"';
}

// The second argument is returned for null and the zero date (the empty QString when left out).
// The third asks for a four-digit year. A date becomes zero-padded month/day/year, so the text
// "7/4/1976" gives "07/04/76". A time is dropped: 1987-11-09 08:30 gives "11/09/1987".
TEST(clsDateHandlerTest, RecordSetDatesBecomeFormTexts)
{
    const clsDateHandler dates;
    const QString mask = clsDateHandler::EmptyFormDate;
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant::null(), mask), mask);
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant::null()), QString());
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant(QDate(1899, 12, 30)), mask), mask);
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant("12:00:00 AM"), mask), mask);
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant(QDate(2003, 1, 2)), mask), QStringLiteral("01/02/03"));
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant(QDate(2003, 1, 2)), mask, true), QStringLiteral("01/02/2003"));
    // Empty mask and a four-digit year: the time of day does not reach the text.
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant(QDateTime(QDate(1987, 11, 9), QTime(8, 30))), {}, true),
              QStringLiteral("11/09/1987"));
    EXPECT_EQ(dates.RSDateInFORM(sys::Variant("7/4/1976"), mask), QStringLiteral("07/04/76"));
}

// An empty form text ("" or the mask) becomes null, and with the third argument true it becomes
// EmptyFormDate instead. That holds even when the mask passed is "__/__/__". Any other text passes
// through as the same text, not as a date.
TEST(clsDateHandlerTest, FormTextsBecomeRecordSetValues)
{
    const clsDateHandler dates;
    const QString mask = clsDateHandler::EmptyFormDate;
    EXPECT_TRUE(dates.FORMDateInRS(sys::Variant(mask), mask).isNull());
    EXPECT_EQ(dates.FORMDateInRS(sys::Variant(mask), mask, true), sys::Variant(mask));
    EXPECT_TRUE(dates.FORMDateInRS(sys::Variant(""), mask).isNull());
    EXPECT_EQ(dates.FORMDateInRS(sys::Variant("01/02/03"), mask), sys::Variant("01/02/03"));
    EXPECT_EQ(dates.FORMDateInRS(sys::Variant("__/__/__"), QStringLiteral("__/__/__"), true), sys::Variant(mask));
}

// Empty covers null, a default Variant, the number 0, the zero date and its "12:00:00 AM" text;
// the zero date with 09:00 is not empty, so the time counts.
TEST(clsDateHandlerTest, DateFieldIsEmptyForNullZeroAndTheZeroDate)
{
    const clsDateHandler dates;
    EXPECT_TRUE(dates.IsDateFieldEmpty(sys::Variant::null()));
    EXPECT_TRUE(dates.IsDateFieldEmpty(sys::Variant()));
    EXPECT_TRUE(dates.IsDateFieldEmpty(sys::Variant(QDate(1899, 12, 30))));
    EXPECT_TRUE(dates.IsDateFieldEmpty(sys::Variant("12:00:00 AM")));
    EXPECT_TRUE(dates.IsDateFieldEmpty(sys::Variant(0)));
    EXPECT_FALSE(dates.IsDateFieldEmpty(sys::Variant(QDate(2003, 1, 2))));
    EXPECT_FALSE(dates.IsDateFieldEmpty(sys::Variant(QDateTime(QDate(1899, 12, 30), QTime(9, 0)))));
}

// Codes traced from the table, early < late: 0 equal, 1 less, 2 less or equal, 3 greater, 4
// greater or equal, 5 not equal; 7 and -1 are false for both pairs.
TEST(clsDateHandlerTest, CompareDatesByOperatorCode)
{
    const clsDateHandler dates;
    // The texts differ in form ("01/02/2003" against "1/2/03"), so equality is of the dates, not
    // of the texts.
    const QString early = QStringLiteral("01/02/2003");
    const QString late = QStringLiteral("1/3/03");
    const struct {
        int op;
        bool equalDates;
        bool earlyAgainstLate;
    } cases[] = {
        {0, true, false}, {1, false, true}, {2, true, true}, {3, false, false},
        {4, true, false}, {5, false, true}, {7, false, false}, {-1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dates.CompareDates(early, QStringLiteral("1/2/03"), c.op), c.equalDates) << c.op;
        EXPECT_EQ(dates.CompareDates(early, late, c.op), c.earlyAgainstLate) << c.op;
    }
    // With the fourth argument true the empty mask on the left satisfies code 0 against a real
    // date; with it false an empty right-hand text gives false rather than an error.
    EXPECT_TRUE(dates.CompareDates(QStringLiteral("  /  /  "), late, 0, true));
    EXPECT_FALSE(dates.CompareDates(early, QString(), 0, false));
}

// Both bounds are inclusive, and "1/1/2004" lies outside.
TEST(clsDateHandlerTest, BetweenDateIncludesItsBounds)
{
    const clsDateHandler dates;
    const QString from = QStringLiteral("01/01/2003");
    const QString to = QStringLiteral("12/31/2003");
    EXPECT_TRUE(dates.BetweenDate(from, from, to));
    EXPECT_TRUE(dates.BetweenDate(to, from, to));
    EXPECT_TRUE(dates.BetweenDate(QStringLiteral("6/15/03"), from, to));
    EXPECT_FALSE(dates.BetweenDate(QStringLiteral("1/1/2004"), from, to));
    // With the fourth argument true the zero date counts as inside. With an empty lower bound the
    // answer is false.
    EXPECT_TRUE(dates.BetweenDate(QStringLiteral("12/30/1899"), from, to, true));
    EXPECT_FALSE(dates.BetweenDate(from, QStringLiteral("  /  /  "), to));
}

// Unlike the empty texts above, a non-date text, or a month of 13 in a bound, raises TypeMismatch
// rather than returning false.
TEST(clsDateHandlerTest, ComparingATextThatIsNoDateRaisesTypeMismatch)
{
    const clsDateHandler dates;
    using testsupport::errorNumberRaisedBy;
    EXPECT_EQ(errorNumberRaisedBy([&] { dates.CompareDates(QStringLiteral("abc"), QStringLiteral("1/2/03")); }),
              com::errors::TypeMismatch);
    EXPECT_EQ(errorNumberRaisedBy([&] {
                  dates.BetweenDate(QStringLiteral("1/2/03"), QStringLiteral("13/1/03"), QStringLiteral("1/2/04"));
              }),
              com::errors::TypeMismatch);
    EXPECT_EQ(errorNumberRaisedBy([&] { dates.FormatDate(sys::Variant("not a date")); }), com::errors::TypeMismatch);
}

// The empty mask and the zero date format as the empty text. The second argument picks the
// four-digit year. DateTimeIsEmpty accepts blanks around the combined mask or a bare midnight, but
// a real date at midnight is not empty.
TEST(clsDateHandlerTest, FormatDateAndTheDateTimeEmptyTest)
{
    const clsDateHandler dates;
    EXPECT_EQ(dates.FormatDate(sys::Variant("  /  /  ")), QString());
    EXPECT_EQ(dates.FormatDate(sys::Variant(QDate(1899, 12, 30))), QString());
    EXPECT_EQ(dates.FormatDate(sys::Variant("7/4/1976")), QStringLiteral("07/04/76"));
    EXPECT_EQ(dates.FormatDate(sys::Variant(QDate(1976, 7, 4)), true), QStringLiteral("07/04/1976"));

    EXPECT_TRUE(dates.DateTimeIsEmpty(QStringLiteral("  /  /       :  :   AM")));
    EXPECT_TRUE(dates.DateTimeIsEmpty(QStringLiteral("  12:00:00 AM ")));
    EXPECT_TRUE(dates.DateTimeIsEmpty(QStringLiteral("   ")));
    EXPECT_FALSE(dates.DateTimeIsEmpty(QStringLiteral("1/2/2003 12:00:00 AM")));
}

// The zero date never wins MinDate in either argument order: MinDate(zero, b) gives b and
// MinDate(a, zero) gives a.
TEST(clsDateHandlerTest, MaxAndMinDateTreatTheZeroDateAsNone)
{
    const clsDateHandler dates;
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    const QDateTime a(QDate(2003, 1, 2), QTime(0, 0), Qt::UTC);
    const QDateTime b(QDate(2004, 5, 6), QTime(0, 0), Qt::UTC);
    EXPECT_EQ(dates.MaxDate(a, b), b);
    EXPECT_EQ(dates.MaxDate(b, a), b);
    EXPECT_EQ(dates.MinDate(a, b), a);
    EXPECT_EQ(dates.MinDate(b, a), a);
    EXPECT_EQ(dates.MinDate(zero, b), b);
    EXPECT_EQ(dates.MinDate(a, zero), a);
}

// Traced from the table, "/", "-" and "." all separate. A 13 or a four-digit year before "/" or
// "-" fails, yet "2003.07.04" passes, as do "Jan 2, 2003", "3/4" and a date with a time.
// "02/29/01" fails.
TEST(clsDateHandlerTest, ValidDateCheckLooksAtTheNumberBeforeTheSeparator)
{
    const clsDateHandler dates;
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"12/31/2003", true}, {"7-4-1976", true},   {"2003-07-04", false}, {"2003/07/04", false},
        {"", false},          {"abc", false},       {"13/1/2003", false},  {"Jan 2, 2003", true},
        {"02/29/00", true},   {"02/29/01", false},  {"  /  /  ", false},   {"1/2/2003 10:30 AM", true},
        {"7.4.1976", true},   {"2003.07.04", true}, {"3/4", true},         {"13-1-2003", false},
    };
    // Records any box, so the check below proves ValidDateCheck shows none, not even for rejected
    // texts.
    ui::ScriptedUi scripted;
    for (const auto& c : cases)
        EXPECT_EQ(dates.ValidDateCheck(QString::fromLatin1(c.text)), c.valid) << c.text;
    EXPECT_TRUE(scripted.boxes().empty());
}
