/*
 * Tests change tracking. clsControl takes a start value from a control on Init, and
 * IsControlChanged compares the control's current value with it. clsControlsColection holds many
 * such entries and answers for all of them. A table gives each accepted kind of control a change
 * and a change back. The change back need not undo the change exactly, only restore the one
 * property the tracker compares, so each row shows what is compared for that kind. Unknown kinds,
 * a destroyed collection and a form with an untrackable frame raise ComErrors.
 */
#include "framework/state/FormControls.h"
#include "framework/controls/ListView.h"
#include "framework/controls/MaskedEditBox.h"
#include "framework/richtext/RichTextBox.h"
#include "framework/controls/TreeView.h"
#include "framework/state/clsControl.h"
#include "framework/state/clsControlsColection.h"

#include "controls/Bellwick/CalendarPicker.h"
#include "controls/Vindle/CodeFilePicker.h"
#include "platform/component/ComError.h"
#include "tests/support/RaisedError.h"

#include "ui_ControlStateFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using framework::clsControl;
using framework::clsControlsColection;

namespace {

// One kind of control: how it is made, a change the user can make, and a change back.
struct TrackerCase {
    const char* name;
    std::function<QWidget*(QWidget& parent)> make;
    std::function<void(QWidget&)> change;
    std::function<void(QWidget&)> changeBack;
};

// Unchecked downcast: each case's lambdas must cast to the type that its make lambda built.
template <typename Widget>
Widget& as(QWidget& control)
{
    return static_cast<Widget&>(control);
}

// Merges the weight over the whole document, so the plain text never changes and only the
// formatting differs.
void setBold(QWidget& box, bool bold)
{
    QTextCursor cursor(as<QTextEdit>(box).document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    cursor.mergeCharFormat(format);
}

// Two entries with the same text let the table tell a comparison by text from a comparison by
// index.
QComboBox* twinCombo(QWidget& parent, bool editable)
{
    // Two entries that show the same text.
    auto* box = new QComboBox(&parent);
    box->setEditable(editable);
    box->addItems({"Same", "Same", "Other"});
    box->setCurrentIndex(0);
    return box;
}

const TrackerCase kCases[] = {
    {"text box, case counts",
     [](QWidget& p) { return new QLineEdit("Ann", &p); },
     [](QWidget& c) { as<QLineEdit>(c).setText("ann"); },
     [](QWidget& c) { as<QLineEdit>(c).setText("Ann"); }},
    {"editable combo box by its text",
     [](QWidget& p) { return twinCombo(p, true); },
     [](QWidget& c) { as<QComboBox>(c).setCurrentIndex(2); },
     [](QWidget& c) { as<QComboBox>(c).setCurrentIndex(1); }},  // the other "Same": unchanged
    {"drop-down list by its index",
     [](QWidget& p) { return twinCombo(p, false); },
     [](QWidget& c) { as<QComboBox>(c).setCurrentIndex(1); },  // the same text, another entry
     [](QWidget& c) { as<QComboBox>(c).setCurrentIndex(0); }},
    {"check box",
     [](QWidget& p) { return new QCheckBox("Active", &p); },
     [](QWidget& c) { as<QCheckBox>(c).setChecked(true); },
     [](QWidget& c) { as<QCheckBox>(c).setChecked(false); }},
    {"option button",
     [](QWidget& p) { return new QRadioButton("First", &p); },
     [](QWidget& c) { as<QRadioButton>(c).setChecked(true); },
     [](QWidget& c) {
         // An auto-exclusive radio button cannot be unchecked by setChecked(false) while it is
         // checked, so exclusivity is turned off first.
         as<QRadioButton>(c).setAutoExclusive(false);
         as<QRadioButton>(c).setChecked(false);
     }},
    {"date picker",
     [](QWidget& p) {
         auto* picker = new bellwick::CalendarPicker(&p);
         picker->SetValue("01/02/03");
         return picker;
     },
     [](QWidget& c) { as<bellwick::CalendarPicker>(c).SetValue("01/02/04"); },
     [](QWidget& c) { as<bellwick::CalendarPicker>(c).SetValue("01/02/03"); }},
    {"masked edit box",
     [](QWidget& p) {
         auto* box = new framework::MaskedEditBox(&p);
         // The change alters only the last digit of the masked number.
         box->setInputMask("(999) 999-9999");
         box->setText("5551234567");
         return box;
     },
     [](QWidget& c) { as<QLineEdit>(c).setText("5551234568"); },
     [](QWidget& c) { as<QLineEdit>(c).setText("5551234567"); }},
    {"list box by its number of entries",
     [](QWidget& p) {
         auto* list = new QListWidget(&p);
         list->addItems({"a", "b"});
         return list;
     },
     [](QWidget& c) { as<QListWidget>(c).addItem("c"); },
     [](QWidget& c) {
         // takeItem hands back ownership, so the removed third entry is deleted here, leaving the
         // two entries of the start count.
         delete as<QListWidget>(c).takeItem(2);
         as<QListWidget>(c).item(0)->setText("renamed");  // the entries' texts do not count
     }},
    {"list view by its number of items",
     [](QWidget& p) {
         // Clearing and then adding one different item restores the start count of one, so the
         // list view counts as unchanged.
         auto* list = new framework::ListView(&p);
         list->addTopLevelItem(new QTreeWidgetItem(QStringList{"a"}));
         return list;
     },
     [](QWidget& c) { as<QTreeWidget>(c).clear(); },
     [](QWidget& c) { as<QTreeWidget>(c).addTopLevelItem(new QTreeWidgetItem(QStringList{"b"})); }},
    {"code picker by its code",
     [](QWidget& p) {
         auto* picker = new vindle::CodeFilePicker(&p);
         picker->SetCodeBoxText("A1");
         picker->SetDescriptionBoxText("First");
         return picker;
     },
     [](QWidget& c) { as<vindle::CodeFilePicker>(c).SetCodeBoxText("B2"); },
     [](QWidget& c) {
         as<vindle::CodeFilePicker>(c).SetCodeBoxText("A1");
         as<vindle::CodeFilePicker>(c).SetDescriptionBoxText("Changed");  // not compared
     }},
    {"rich text box, a word made bold",
     [](QWidget& p) {
         auto* box = new framework::RichTextBox(&p);
         box->setPlainText("A note");
         return box;
     },
     [](QWidget& c) { setBold(c, true); },
     [](QWidget& c) { setBold(c, false); }},
    {"label by its caption",
     [](QWidget& p) { return new QLabel("Name", &p); },
     [](QWidget& c) { as<QLabel>(c).setText("Other"); },
     [](QWidget& c) { as<QLabel>(c).setText("Name"); }},
    {"command button by its caption",
     [](QWidget& p) { return new QPushButton("Go", &p); },
     [](QWidget& c) { as<QPushButton>(c).setText("Stop"); },
     [](QWidget& c) { as<QPushButton>(c).setText("Go"); }},
};

TEST(ChangeTrackingTest, EachKindCountsAChangeAndNotAChangeBack)
{
    // A fresh form for each case, so each control is destroyed with its form before the next case
    // runs.
    for (const TrackerCase& c : kCases) {
        QWidget form;
        QWidget* control = c.make(form);
        clsControl tracked;
        tracked.Init(*control);
        // Right after Init the start value equals the current one.
        EXPECT_FALSE(tracked.IsControlChanged()) << c.name;
        c.change(*control);
        EXPECT_TRUE(tracked.IsControlChanged()) << c.name;
        c.changeBack(*control);
        EXPECT_FALSE(tracked.IsControlChanged()) << c.name;
    }
}

TEST(ChangeTrackingTest, KindsTheTrackerDoesNotKnowAreRefusedWithError5)
{
    QWidget form;
    // TreeView and QTreeWidget are refused even though the ListView, used as a QTreeWidget above,
    // is accepted. Group boxes, tab widgets and bare widgets are refused too.
    QWidget* const refused[] = {new framework::TreeView(&form), new QTreeWidget(&form), new QGroupBox(&form),
                                new QTabWidget(&form), new QWidget(&form)};
    for (QWidget* control : refused) {
        clsControl tracked;
        const com::ComError error = testsupport::requiredErrorRaisedBy([&] { tracked.Init(*control); });
        EXPECT_EQ(error.number(), 5) << control->metaObject()->className();
        EXPECT_EQ(error.description(), "Invalid Control Type");
    }
}

TEST(ChangeTrackingTest, StartValueCanBeSetFromOutside)
{
    QWidget form;
    auto* box = new QLineEdit("Ann", &form);
    clsControl tracked;
    tracked.Init(*box);
    EXPECT_EQ(tracked.StartValue(), QVariant("Ann"));
    // SetStartValue replaces the baseline. The text is still Ann, so the control counts as changed
    // until its text matches Bob.
    tracked.SetStartValue("Bob");
    EXPECT_TRUE(tracked.IsControlChanged());
    box->setText("Bob");
    EXPECT_FALSE(tracked.IsControlChanged());
}

TEST(ChangeTrackingTest, TheTrackerAnswersForAllItsControls)
{
    QWidget form;
    auto* name = new QLineEdit("Ann", &form);
    auto* active = new QCheckBox(&form);
    clsControlsColection tracker;
    // CheckAllControls answers true when nothing has changed, the reverse sense of
    // IsControlChanged. An empty collection has nothing changed.
    EXPECT_TRUE(tracker.CheckAllControls());  // nothing registered: nothing changed

    std::shared_ptr<clsControl> entry;
    // AddToColection creates the entry, takes the control's start value and hands the entry back
    // through the first argument. The same pointer is reused for the next control.
    tracker.AddToColection(entry, *name);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->StartValue(), QVariant("Ann"));
    tracker.AddToColection(entry, *active);
    EXPECT_TRUE(tracker.CheckAllControls());

    active->setChecked(true);
    EXPECT_FALSE(tracker.CheckAllControls());
    // Unchecking restores the check box, but the renamed text box alone makes the collection
    // report a change.
    active->setChecked(false);
    name->setText("Anne");
    EXPECT_FALSE(tracker.CheckAllControls());

    tracker.Destroy();
    // After Destroy, CheckAllControls raises error 91 instead of answering.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { tracker.CheckAllControls(); }), 91)
        << "a destroyed tracker answered";
}

TEST(ChangeTrackingTest, AFormRegistersItsSecAndPhoneBoxControlsInOrder)
{
    QWidget form;
    Ui::ControlStateFixture ui;
    ui.setupUi(&form);
    clsControlsColection tracker;
    // formControls yields the form's controls in order, including those on both tab pages.
    tracker.AddTrackedControls(framework::formControls(form));
    // txtName, txtMemo, cboType, cboEmpty, lvwDetail, chkActive, mskPhone, lblSec, rtbInput,
    // lstItems, txtOnTab, txtOnSecondTab
    EXPECT_EQ(tracker.Count(), 12);
    EXPECT_TRUE(tracker.CheckAllControls());
    // A control on the second tab is tracked like any other.
    ui.txtOnSecondTab->setText("changed");
    EXPECT_FALSE(tracker.CheckAllControls());

    // A frame tagged "sec" cannot be tracked; the controls before it stay registered.
    ui.fraFrame_2->setProperty("tag", "sec");
    clsControlsColection partial;
    EXPECT_THROW(partial.AddTrackedControls(framework::formControls(form)), com::ComError);
    // Still 12, so every tracked control comes before the frame in formControls order, and those
    // entries keep working.
    EXPECT_EQ(partial.Count(), 12);
    EXPECT_TRUE(partial.CheckAllControls());
    ui.txtName->setText("Bob");
    EXPECT_FALSE(partial.CheckAllControls());
}

}  // namespace
