/*
 * Drives the shared frmCal date dialog through ui::ScriptedUi. ScriptedUi queues a callback that
 * acts on the dialog when Show() opens it, and keeps a record of message boxes. The clock is
 * pinned to 2026-12-14 09:30, so "today" is a fixed date. The tests check several things: that
 * OriginalValue and NewValue are kept in mm/dd/yy, which date the calendar opens on, and how OK,
 * Enter, Cancel, Esc and the close box decide NewValue. They also check the window's range and
 * layout, and the message shown for dates before 1753.
 */
#include "controls/Bellwick/frmCal.h"
#include "platform/system/LocalTime.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using bellwick::frmCal;

namespace {

// Looks up the calendar by its object name and dereferences the result directly, so the dialog
// must have a QCalendarWidget child named "mvCal".
QCalendarWidget& calendarOf(QDialog& window)
{
    return *window.findChild<QCalendarWidget*>(QStringLiteral("mvCal"));
}

// Same lookup for a button by object name, such as "cmdOK" or "cmdCancel".
QPushButton& buttonOf(QDialog& window, const char* name)
{
    return *window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Members are built in declaration order, so ScriptedUi and the pinned clock exist before the
// shared dialog is fetched.
class frmCalTest : public ::testing::Test {
protected:
    ui::ScriptedUi scripted;
    sys::ScopedClock clock{[] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); }};
    frmCal& calendar = frmCal::shared();

    // Opens the calendar on `original`, lets `work` act on the window and gives back NewValue.
    QString open(const QString& original, std::function<void(QDialog&)> work, QDate* shown = nullptr)
    {
        // The original value must be set before Show(), because it decides the date the calendar
        // opens on.
        calendar.SetOriginalValue(original);
        // The queued handler captures locals by reference. It returns window.result() as the
        // dialog's outcome, and NewValue is read only after Show() has returned.
        scripted.queueDialog([&](QDialog& window) {
            // Recording the opening date is optional; callers that do not care pass no pointer.
            if (shown)
                *shown = calendarOf(window).selectedDate();
            work(window);
            return window.result();
        });
        calendar.Show();
        return calendar.NewValue();
    }
};

TEST_F(frmCalTest, ValuesAreKeptInMmDdYyForm)
{
    // Both setters store normalised text: "1/2/2003" is kept as "01/02/03", while the unreadable
    // empty mask is kept exactly as given.
    calendar.SetOriginalValue(QStringLiteral("1/2/2003"));
    EXPECT_EQ(calendar.OriginalValue(), QStringLiteral("01/02/03"));
    calendar.SetNewValue(QStringLiteral("01/02/03"));
    EXPECT_EQ(calendar.NewValue(), QStringLiteral("01/02/03"));
    calendar.SetNewValue(QStringLiteral("3/4/05"));
    EXPECT_EQ(calendar.NewValue(), QStringLiteral("03/04/05"));
    calendar.SetOriginalValue(QStringLiteral("__/__/__"));
    EXPECT_EQ(calendar.OriginalValue(), QStringLiteral("__/__/__"));
}

TEST_F(frmCalTest, OkGivesTheShownDate)
{
    QDate shown;
    // "7/4/76" opens the calendar on 1976-07-04, and OK hands back that date re-padded.
    EXPECT_EQ(open(QStringLiteral("7/4/76"), [](QDialog& w) { buttonOf(w, "cmdOK").click(); }, &shown),
              QStringLiteral("07/04/76"));
    EXPECT_EQ(shown, QDate(1976, 7, 4));
    // No date to start from: today.
    EXPECT_EQ(open(QStringLiteral("__/__/__"), [](QDialog& w) { buttonOf(w, "cmdOK").click(); }, &shown),
              QStringLiteral("12/14/26"));
    // A null original behaves like the empty mask: the calendar opens on today, so OK yields
    // "12/14/26".
    EXPECT_EQ(open(QString(), [](QDialog& w) { buttonOf(w, "cmdOK").click(); }), QStringLiteral("12/14/26"));
}

TEST_F(frmCalTest, CancelEscAndCloseBoxGiveTheStartingText)
{
    // The three ways to dismiss without choosing, each run against both kinds of starting text
    // below.
    const std::vector<std::function<void(QDialog&)>> cancels = {
        [](QDialog& w) { buttonOf(w, "cmdCancel").click(); },
        [](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); },
        [](QDialog& w) { w.close(); },
    };
    for (const auto& cancel : cancels) {
        // A different date is selected before dismissing, to show that the selection is dropped
        // and the starting text comes back.
        EXPECT_EQ(open(QStringLiteral("__/__/__"),
                       [&](QDialog& w) {
                           calendarOf(w).setSelectedDate(QDate(2020, 2, 2));
                           cancel(w);
                       }),
                  QStringLiteral("__/__/__"));
        // A readable start comes back in normalised form: "1/2/3" gives "01/02/03".
        EXPECT_EQ(open(QStringLiteral("1/2/3"), cancel), QStringLiteral("01/02/03"));
    }
}

TEST_F(frmCalTest, ChosenDateOrActivatedDateClosesLikeOk)
{
    // Whatever date is selected when OK is clicked becomes NewValue.
    EXPECT_EQ(open(QStringLiteral("01/01/20"),
                   [](QDialog& w) {
                       calendarOf(w).setSelectedDate(QDate(2021, 3, 9));
                       buttonOf(w, "cmdOK").click();
                   }),
              QStringLiteral("03/09/21"));
    // Enter (or a double-click) on a date in the calendar.
    EXPECT_EQ(open(QStringLiteral("01/01/20"),
                   [](QDialog& w) {
                       calendarOf(w).setSelectedDate(QDate(2020, 1, 15));
                       // Return on the calendar's inner item view closes the dialog the same way
                       // OK does, and the window is already hidden before the handler returns.
                       QTest::keyClick(calendarOf(w).findChild<QAbstractItemView*>(), Qt::Key_Return);
                       EXPECT_FALSE(w.isVisible());
                   }),
              QStringLiteral("01/15/20"));
}

TEST_F(frmCalTest, WindowFramesTheCalendarWithItsRange)
{
    // The calendar range is 1753-01-01 to 9999-12-31 and the window is exactly the calendar's
    // size. OK is the default button and there are no minimise or maximise buttons. reject() then
    // closes the window.
    open(QStringLiteral("1/1/20"), [](QDialog& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Calendar"));
        EXPECT_EQ(calendarOf(w).minimumDate(), QDate(1753, 1, 1));
        EXPECT_EQ(calendarOf(w).maximumDate(), QDate(9999, 12, 31));
        EXPECT_EQ(w.size(), calendarOf(w).size());
        EXPECT_TRUE(buttonOf(w, "cmdOK").isDefault());
        EXPECT_FALSE(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
        w.reject();
    });
}

TEST_F(frmCalTest, DateBeforeTheCalendarsRangeIsReportedAndTodayShown)
{
    QDate shown;
    // 1700 is below the range, so the calendar opens on today. Exactly one information box with
    // only an OK button records the message.
    open(QStringLiteral("1/1/1700"), [](QDialog& w) { w.reject(); }, &shown);
    EXPECT_EQ(shown, QDate(2026, 12, 14));
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const ui::RecordedBox& box = scripted.boxes().front();
    EXPECT_EQ(box.prompt, QStringLiteral("The program does not support the date before 1/1/1753."));
    EXPECT_EQ(box.title, QStringLiteral("Bellwick"));
    EXPECT_EQ(box.icon, ui::MsgBox::Information);
    EXPECT_EQ(box.buttons, ui::MsgBox::OKOnly);
}

TEST_F(frmCalTest, OpensOnTheFullYearOfTheDateHandedIn)
{
    QDate shown;
    // The calendar takes the full year 2035 from the text, while NewValue keeps only the two
    // digits "35".
    EXPECT_EQ(open(QStringLiteral("6/1/2035"), [](QDialog& w) { buttonOf(w, "cmdOK").click(); }, &shown),
              QStringLiteral("06/01/35"));
    EXPECT_EQ(shown, QDate(2035, 6, 1));
}

}  // namespace
