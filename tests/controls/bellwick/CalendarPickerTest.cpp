/*
 * Drives one CalendarPicker on a shown form through its child MaskedEdit mskEdit and its button
 * cmdCal, both found by object name. The tests cover how Value follows the mask and which Change
 * and IsValidDate events it raises, and how the calendar dialog opens from the button or F4. Each
 * dialog is answered by a handler queued on ScriptedUi before the click. Other tests cover the
 * ClipText and ClipMode rules at run time and design time, the size the control grows to, and the
 * arithmetic of CalendarPickerLayout. The last ones cover a host's Validate keeping focus and
 * framework access through asDatePicker, all under a clock fixed at 2026-12-14 09:30.
 */
#include "controls/Bellwick/CalendarPicker.h"
#include "controls/Bellwick/CalendarPickerHost.h"
#include "controls/Bellwick/MaskedEdit.h"
#include "controls/Bellwick/RegisterBellwick.h"
#include "platform/system/LocalTime.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using bellwick::CalendarPicker;
using bellwick::CalendarPickerLayout;

namespace {

class CalendarPickerTest : public ::testing::Test {
protected:
    // The form is shown so that key, mouse and focus tests have a real window. If a child's object
    // name is not found, the pointer stays null.
    CalendarPickerTest()
    {
        picker = new CalendarPicker(&form);
        picker->setGeometry(10, 10, 100, 21);
        edit = picker->findChild<bellwick::MaskedEdit*>(QStringLiteral("mskEdit"));
        button = picker->findChild<QToolButton*>(QStringLiteral("cmdCal"));
        form.resize(200, 60);
        form.show();
    }

    void activate()
    {
        // Tests that check focus need the form to be the active window, and the ASSERT ends the
        // test if it never becomes active.
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // The drop-down answers with OK, after choosing `date` when it is valid.
    void queueCalendarOk(QDate date = {})
    {
        // The handler answers the next dialog the picker opens. With the default invalid QDate it
        // leaves the calendar's own selection and only presses OK.
        scripted.queueDialog([date](QDialog& window) {
            if (date.isValid())
                window.findChild<QCalendarWidget*>()->setSelectedDate(date);
            window.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            return window.result();
        });
    }

    void queueCalendarCancel()
    {
        scripted.queueDialog([](QDialog& window) {
            window.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
            return window.result();
        });
    }

    ui::ScriptedUi scripted;
    sys::ScopedClock clock{[] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); }};
    QWidget form;
    // These three widgets are owned by the form through their parents, and the fixture only points
    // at them.
    CalendarPicker* picker = nullptr;
    bellwick::MaskedEdit* edit = nullptr;
    QToolButton* button = nullptr;
};

TEST_F(CalendarPickerTest, EmptyValueShowsTheMasksEmptyFormAndReadsItBack)
{
    struct Case {
        const char* mask;
        const char* set;
        const char* read;
    };
    // With a mask, an empty value reads back as the mask with '_' prompts. A mask of blanks acts
    // as no mask. Without a mask any text, even blanks or a non-date, reads back unchanged.
    for (const Case c : {Case{"##/##/##", "", "__/__/__"}, Case{"", "", ""}, Case{"   ", "", ""},
                         Case{"", "   ", "   "}, Case{"##/##/##", "12/14/26", "12/14/26"},
                         Case{"", "not a date", "not a date"}}) {
        picker->SetMask(QString::fromLatin1(c.mask));
        picker->SetValue(QString::fromLatin1(c.set));
        EXPECT_EQ(picker->Value(), QString::fromLatin1(c.read)) << c.mask << "|" << c.set;
    }
}

TEST_F(CalendarPickerTest, ValueThatDoesNotFitTheMaskIsRefusedAndNotReported)
{
    picker->SetMask(QStringLiteral("##/##/##"));
    picker->SetValue(QStringLiteral("01/02/03"));
    QSignalSpy changed(picker, &CalendarPicker::PropertyChanged);
    // The value "1/2/2003" does not fit "##/##/##", so an error is raised. The value stays as it
    // was and no PropertyChanged is sent.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { picker->SetValue(QStringLiteral("1/2/2003")); }), 380);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(picker->Value(), QStringLiteral("01/02/03"));

    // The framework clears a date box with blanks.
    ui::asDatePicker(picker)->SetValue(QStringLiteral("  /  /  "));
    // The blanks come back as the mask's prompt characters.
    EXPECT_EQ(picker->Value(), QStringLiteral("__/__/__"));
}

TEST_F(CalendarPickerTest, EveryChangeIsReportedAndDatesAreCheckedAfterwards)
{
    picker->SetMask(QStringLiteral("##/##/##"));
    QStringList events;
    QObject::connect(picker, &CalendarPicker::Change, [&] { events << QStringLiteral("Change"); });
    QObject::connect(picker, &CalendarPicker::IsValidDate,
                     [&](const QDate& date) { events << date.toString(Qt::ISODate); });
    picker->SetValue(QStringLiteral("12/14/26"));
    picker->SetValue(QStringLiteral("13/01/03"));
    picker->SetValue(QString());
    edit->setCursorPosition(0);
    QTest::keyClicks(edit, QStringLiteral("0704"));
    QTest::keyClicks(edit, QStringLiteral("76"));
    // The value "12/14/26" gives a Change and the date 2026-12-14, and "13/01/03" gives only a
    // Change because month 13 is no date. Clearing gives one Change and each of the six typed
    // digits gives one, so there are eight Changes in a row. The last digit completes 07/04/76,
    // which is read as 1976-07-04.
    EXPECT_EQ(events, QStringList({"Change", "2026-12-14", "Change", "Change", "Change", "Change", "Change", "Change",
                                   "Change", "Change", "1976-07-04"}));
}

TEST_F(CalendarPickerTest, ButtonAndF4OpenTheCalendarAndWriteItsDate)
{
    picker->SetMask(QStringLiteral("##/##/##"));
    picker->SetValue(QString());
    queueCalendarOk(QDate(2027, 4, 28));
    QTest::mouseClick(button, Qt::LeftButton);
    // The chosen date 2027-04-28 is written in the mask's form, so the year has two digits.
    EXPECT_EQ(picker->Value(), QStringLiteral("04/28/27"));

    const std::vector<Qt::KeyboardModifiers> modifiers = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
                                                          Qt::AltModifier};
    for (const Qt::KeyboardModifiers held : modifiers) {
        queueCalendarOk();
        QTest::keyClick(edit, Qt::Key_F4, held);
    }
    // One dialog comes from the button and four from F4 with each modifier.
    EXPECT_EQ(scripted.dialogTitles().size(), 5u);
    EXPECT_EQ(scripted.unexpectedDialogs(), 0);
    // OK without touching the calendar keeps the date shown.
    EXPECT_EQ(picker->Value(), QStringLiteral("04/28/27"));
}

TEST_F(CalendarPickerTest, F4OnTheControlsOwnSurfaceOpensNothing)
{
    activate();
    QSignalSpy keys(picker, &CalendarPicker::KeyDown);
    picker->setFocus();
    // The key goes to the picker itself and not to its edit box.
    QTest::keyClick(picker, Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(scripted.dialogTitles().size(), 0u);
    // Shift goes down first (key code 16), then F4 (115) with shift state 1.
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys.front().at(0).value<qint16>(), 16);
    EXPECT_EQ(keys.back().at(0).value<qint16>(), 115);
    EXPECT_EQ(keys.back().at(1).value<qint16>(), 1);
}

TEST_F(CalendarPickerTest, CancelRewritesTheTextInMmDdYyForm)
{
    struct Case {
        const char* before;
        const char* after;
        int changes;
    };
    // A cancelled calendar turns the date-like "1/2/3" into 01/02/03 with one Change. Text that is
    // not a date, empty text and text already in mm/dd/yy form stay as they were, with no event.
    for (const Case c : {Case{"1/2/3", "01/02/03", 1}, Case{"hello", "hello", 0}, Case{"", "", 0},
                         Case{"12/31/99", "12/31/99", 0}}) {
        picker->SetValue(QString::fromLatin1(c.before));
        QSignalSpy changes(picker, &CalendarPicker::Change);
        queueCalendarCancel();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(picker->Value(), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(changes.count(), c.changes) << c.before;
    }
}

TEST_F(CalendarPickerTest, AnswerThatDoesNotFitTheMaskIsReportedNotLost)
{
    picker->SetMask(QStringLiteral("##-##-####"));
    picker->SetValue(QStringLiteral("01-02-2003"));
    queueCalendarOk(QDate(2027, 4, 28));
    QTest::mouseClick(button, Qt::LeftButton);
    // The calendar's answer is written in MM/DD/YY form, which does not fit "##-##-####". A box is
    // shown instead of the value being lost, and the old value stays.
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes().front().prompt, QStringLiteral("Invalid property value"));
    EXPECT_EQ(picker->Value(), QStringLiteral("01-02-2003"));
}

TEST_F(CalendarPickerTest, ClipTextIsNeverSetAndClipModeOnlyAtRunTime)
{
    picker->SetMask(QStringLiteral("##/##/##"));
    picker->SetValue(QStringLiteral("12/3_/99"));
    // ClipText drops the mask's literals and the prompt character: "12/3_/99" gives 12399.
    EXPECT_EQ(picker->ClipText().toString(), QStringLiteral("12399"));

    QSignalSpy changed(picker, &CalendarPicker::PropertyChanged);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { picker->SetClipText(QStringLiteral("x")); }), 382);
    // At run time ClipMode can be set, and it is the only change sent as PropertyChanged.
    picker->SetClipMode(1);
    EXPECT_EQ(picker->ClipMode(), 1);
    EXPECT_EQ(changed.count(), 1);

    // At design time both setters raise an error, and neither the value nor the change count
    // moves.
    picker->SetAmbientUserMode(false);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { picker->SetClipText(QStringLiteral("x")); }), 387);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { picker->SetClipMode(0); }), 387);
    EXPECT_EQ(picker->ClipMode(), 1);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(CalendarPickerTest, SmallControlIsGrownToItsMinimumSize)
{
    struct Case {
        QSize set;
        QSize grown;
    };
    // 225 twips (15 pixels) or narrower: the button width plus 200 twips (20 + 13 pixels);
    // 240 twips (16 pixels) or lower: the button's height.
    for (const Case c : {Case{QSize(15, 21), QSize(33, 21)}, Case{QSize(10, 21), QSize(33, 21)},
                         Case{QSize(16, 21), QSize(16, 21)}, Case{QSize(100, 16), QSize(100, 20)},
                         Case{QSize(100, 17), QSize(100, 17)}}) {
        CalendarPicker fresh(&form);
        fresh.setGeometry(0, 40, 100, 21);
        fresh.show();
        QSignalSpy resized(&fresh, &CalendarPicker::Resize);
        fresh.resize(c.set);
        EXPECT_EQ(fresh.size(), c.grown) << c.set.width() << "x" << c.set.height();
        // Each fresh control starts at 100x21, so every resize here changes its size and sends at
        // least one Resize.
        EXPECT_GE(resized.count(), 1);
    }
}

TEST_F(CalendarPickerTest, LayoutFillsTheControlLessItsBorder)
{
    picker->resize(158, 21);  // 2370 x 315 twips
    // The edit is 158 less the 20-pixel button less 1 border pixel wide, and 21 less 1 high. The
    // button starts where the edit ends, at x 137.
    EXPECT_EQ(edit->geometry(), QRect(0, 0, 137, 20));
    EXPECT_EQ(picker->findChild<QWidget*>(QStringLiteral("picButton"))->geometry(), QRect(137, 0, 20, 20));
    EXPECT_EQ(button->size(), QSize(20, 20));
}

// Sizes are in twips, as arrange takes them. Field moves is the return value expected.
struct ArrangeCase {
    const char* name;
    double width, height;
    bool moves;
    QRectF edit, button;
};

// Lets gtest name a failing case by its label.
void PrintTo(const ArrangeCase& c, std::ostream* out)
{
    *out << c.name;
}

class CalendarPickerLayoutTest : public ::testing::TestWithParam<ArrangeCase> {};

TEST_P(CalendarPickerLayoutTest, MovesOnlyWhenThereIsRoom)
{
    const ArrangeCase& c = GetParam();
    CalendarPickerLayout layout;
    // The 15 is taken off each side before the button is placed: width 2370 gives 2355, split into
    // an edit of 2055 and a button of 300, and height 945 gives 930. When arrange returns false,
    // both rectangles keep the values a new layout starts with.
    EXPECT_EQ(layout.arrange(0, 0, c.width, c.height, 15, 15), c.moves);
    EXPECT_EQ(layout.edit, c.edit);
    EXPECT_EQ(layout.button, c.button);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CalendarPickerLayoutTest,
    ::testing::Values(ArrangeCase{"Wide", 2370, 945, true, QRectF(0, 0, 2055, 930), QRectF(2055, 0, 300, 930)},
                      ArrangeCase{"Typical", 1500, 330, true, QRectF(0, 0, 1185, 315), QRectF(1185, 0, 300, 315)},
                      ArrangeCase{"JustTooLow", 1500, 215, false, QRectF(150, 360, 1290, 300),
                                  QRectF(1440, 360, 300, 300)},
                      ArrangeCase{"JustHighEnough", 1500, 216, true, QRectF(0, 0, 1185, 201), QRectF(1185, 0, 300, 201)},
                      ArrangeCase{"TooNarrow", 215, 330, false, QRectF(150, 360, 1290, 300),
                                  QRectF(1440, 360, 300, 300)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPickerLayoutTest, InnerSystemNotStartingAtZeroKeepsTheButtonBesideTheBox)
{
    CalendarPickerLayout layout;
    // The origin offset moves both rectangles, so the button's left edge is 100 + 1185 = 1285.
    ASSERT_TRUE(layout.arrange(100, 50, 1500, 330, 15, 15));
    EXPECT_EQ(layout.edit, QRectF(100, 50, 1185, 315));
    EXPECT_EQ(layout.button, QRectF(1285, 50, 300, 315));
}

class ValidatingHost : public bellwick::CalendarPickerHost {
public:
    bool cancel = false;
    int calls = 0;
    // Counts its calls and answers with whatever cancel holds at that moment.
    void Validate(bool& Cancel) override
    {
        ++calls;
        Cancel = cancel;
    }
};

TEST_F(CalendarPickerTest, HostsValidateAnswerKeepsTheFocusInTheBox)
{
    QLineEdit other(&form);
    other.move(10, 35);
    other.show();
    activate();
    ValidatingHost host;
    picker->setHost(&host);

    edit->setFocus();
    host.cancel = true;
    other.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Moving focus away asks the host once. A cancelling answer keeps focus in the edit box.
    EXPECT_EQ(host.calls, 1);
    EXPECT_TRUE(edit->hasFocus());

    host.cancel = false;
    other.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(host.calls, 2);
    EXPECT_TRUE(other.hasFocus());
}

TEST_F(CalendarPickerTest, FrameworkDrivesItThroughTheDatePickerMembers)
{
    // Registration makes the class creatable by its name through the class registry.
    bellwick::RegisterBellwick();
    EXPECT_NE(com::ClassRegistry::instance().createObject(QStringLiteral("CalendarPickerCtrl.CalendarPicker")), nullptr);

    ui::DatePickerControl* control = ui::asDatePicker(picker);
    ASSERT_NE(control, nullptr);
    QSignalSpy changed(picker, &CalendarPicker::PropertyChanged);
    control->SetEnabled(false);
    control->SetBackColor(ui::rgbColor(188, 195, 200));
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(188, 195, 200));
    // Disabling turns off both the edit and the button, and the back color becomes the edit's Base
    // color. These two calls through the framework interface each send one PropertyChanged.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(control->BackColor(), ui::rgbColor(188, 195, 200));
    EXPECT_EQ(picker->BorderStyle(), 1);
}

}  // namespace
