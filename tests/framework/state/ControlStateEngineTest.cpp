/*
 * Tests drive the control state engine over a designer-built form that holds one control of each
 * kind and tag, plus a code picker and a date picker added in SetUp. They check what the view, add
 * and edit calls do to each control's enabled state, text, index, colour and caption, and where
 * the focus goes. The stored frame captions are static and carry over to the next form, so the
 * fixture clears them before and after every test. The active-form and error-trap hooks are
 * installed through scoped objects inside the tests that need them. Other tests check the list-row
 * colouring helper, the colour a disabled input is drawn in, and the file list box's listing and
 * filtering.
 */
#include "framework/state/ActiveFormHook.h"
#include "framework/state/ControlKind.h"
#include "framework/state/ControlStateEngine.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/controls/FileListBox.h"
#include "framework/state/FormControls.h"

#include "controls/Bellwick/CalendarPicker.h"
#include "controls/Vindle/CodeFilePicker.h"
#include "platform/component/ComError.h"
#include "platform/ui/widgets/CodePickerControl.h"

#include "ui_ControlStateFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using framework::ControlKind;
using framework::ControlStateEngine;

namespace {

// Both colours are passed to SetFormControls, and the colour checks compare palettes against them
// through ui::toQColor, so changing either value changes what those checks expect.
constexpr ui::OleColor kWhite = ui::rgbColor(255, 255, 255);
constexpr ui::OleColor kGrey = ui::rgbColor(188, 195, 200);

// A code picker that fails when it is enabled or disabled, as a control may refuse a property.
class FailingPicker : public QWidget, public ui::CodePickerControl {
public:
    explicit FailingPicker(QWidget* parent)
        : QWidget(parent)
    {
    }
    // Runs before the enabled state changes, so a throw leaves the widget as it was; enableCalls
    // counts every attempt, including the ones that throw.
    std::function<void()> onSetEnabled;
    int enableCalls = 0;

    bool Enabled() const override { return isEnabled(); }
    void SetEnabled(bool value) override
    {
        ++enableCalls;
        if (onSetEnabled)
            onSetEnabled();
        setEnabled(value);
    }
    // The colour and text members do nothing and report 0 or empty, so enabling is the only call
    // on this picker that can fail.
    ui::OleColor CodeBackColor() const override { return 0; }
    void SetCodeBackColor(ui::OleColor) override {}
    ui::OleColor DescriptionBackColor() const override { return 0; }
    void SetDescriptionBackColor(ui::OleColor) override {}
    QString CodeBoxText() const override { return {}; }
    void SetCodeBoxText(const QString&) override {}
    QString DescriptionBoxText() const override { return {}; }
    void SetDescriptionBoxText(const QString&) override {}
};

// The editor form with one control of every kind and tag, plus both picker controls.
class ControlStateEngineTest : public ::testing::Test {
protected:
    // The pickers are created in code after setupUi, and the expected walk order lists them after
    // the designer's controls. They start with values ("A1", "First code", "01/02/03") so that the
    // tests can see the view state empty them.
    void SetUp() override
    {
        ui.setupUi(&form);
        codePicker = new vindle::CodeFilePicker(ui.fraFrame_1);
        codePicker->setObjectName(QStringLiteral("cfpCode"));
        codePicker->SetCodeBoxText(QStringLiteral("A1"));
        codePicker->SetDescriptionBoxText(QStringLiteral("First code"));
        datePicker = new bellwick::CalendarPicker(ui.fraFrame_1);
        datePicker->setObjectName(QStringLiteral("cpDate"));
        datePicker->SetValue(QStringLiteral("01/02/03"));
        ControlStateEngine::ClearFrameCaptions();
    }
    // The captions are shared by every form, so clearing them again stops this test's
    // SetFrameCaption calls from reaching the next test.
    void TearDown() override { ControlStateEngine::ClearFrameCaptions(); }

    // As the tests below check, the first flag enables the inputs, the second empties them, the
    // first colour goes to the inputs and the second to the record list lvwView. For example, view
    // disables and empties the inputs, greys them and whitens the list; edit enables the inputs
    // but keeps their values.
    void viewState() { ControlStateEngine::SetFormControls(form, false, true, kGrey, kWhite, false); }
    void addState() { ControlStateEngine::SetFormControls(form, true, true, kWhite, kGrey, false); }
    void editState() { ControlStateEngine::SetFormControls(form, true, false, kWhite, kGrey, true); }

    // Searches every descendant of the form by object name and returns nullptr when there is none;
    // the tests dereference the result, so a misspelled name crashes the test instead of failing
    // it.
    QWidget* control(const char* name) const { return form.findChild<QWidget*>(QLatin1String(name)); }

    // The back colour a control shows while disabled (and so in every group).
    static QColor disabledBack(const QWidget* widget)
    {
        return widget->palette().color(QPalette::Disabled, QPalette::Base);
    }

    QWidget form;
    Ui::ControlStateFixture ui;
    vindle::CodeFilePicker* codePicker = nullptr;
    bellwick::CalendarPicker* datePicker = nullptr;
};

// Keeps the walk's order, so a misplaced control shows up as a failed list comparison.
QStringList names(const QList<QWidget*>& controls)
{
    QStringList result;
    for (const QWidget* control : controls)
        result << control->objectName();
    return result;
}

TEST_F(ControlStateEngineTest, ControlsComeInFormOrderWithoutTheirParts)
{
    // A container is followed by the controls inside it, for example fraFrame_1 and then txtName.
    // A control built from several widgets, such as cfpCode, appears once, with none of its inner
    // widgets.
    const QStringList expected{
        "fraFrame_0", "lvwView", "fraFrame_1", "txtName", "txtUntagged", "txtCcv", "txtSelectedImport",
        "txtOther", "txtMemo", "optFirst", "optSecond", "cboType", "cboEmpty", "cboFilter", "cboOther",
        "lvwDetail", "cmdBrowse", "cmdExpColl", "chkActive", "chkDetails", "mskPhone", "lblName", "lblKeep",
        "lblTitle", "lblSec", "lblCcv", "filFiles", "filOther", "rtbInput", "tbEdit", "tbPlain", "lstItems",
        "SSTab1", "txtOnTab", "txtOnSecondTab", "cfpCode", "cpDate", "fraFrame_2", "fraFrame_3", "fraNoIndex",
        "fraTree", "tvwTree"};
    EXPECT_EQ(names(framework::formControls(form)), expected);
}

TEST_F(ControlStateEngineTest, EachControlIsRecognisedByItsClass)
{
    const struct {
        const char* name;
        ControlKind kind;
    } cases[] = {
        {"txtName", ControlKind::TextBox},       {"txtMemo", ControlKind::TextBox},
        {"optFirst", ControlKind::OptionButton}, {"cboType", ControlKind::ComboBox},
        {"lvwView", ControlKind::ListView},      {"tvwTree", ControlKind::Other},
        {"fraTree", ControlKind::Frame},         {"cmdBrowse", ControlKind::CommandButton},
        {"chkActive", ControlKind::CheckBox},    {"mskPhone", ControlKind::MaskedEdit},
        {"SSTab1", ControlKind::TabbedDialog},   {"cfpCode", ControlKind::CodePicker},
        {"cpDate", ControlKind::DatePicker},     {"lblName", ControlKind::Label},
        {"filFiles", ControlKind::FileListBox},  {"rtbInput", ControlKind::RichTextBox},
        {"tbEdit", ControlKind::Toolbar},        {"lstItems", ControlKind::ListBox},
    };
    // tvwTree is expected as Other and not as ListView, so a tree is not handled like the list
    // views.
    for (const auto& c : cases)
        EXPECT_EQ(framework::controlKind(*control(c.name)), c.kind) << c.name;
    EXPECT_EQ(framework::controlTag(*ui.mskPhone), QStringLiteral("(   )   -"));
    EXPECT_EQ(framework::controlIndex(*ui.fraFrame_2), 2);
    // fraNoIndex gets nullopt rather than 0, and the caption test relies on this to leave its
    // title alone.
    EXPECT_EQ(framework::controlIndex(*ui.fraNoIndex), std::nullopt);
}

TEST_F(ControlStateEngineTest, ViewStateDisablesEmptiesAndGreysTheInputs)
{
    viewState();

    // Enabled state: inputs follow the mode, other tags the opposite, untouched kinds stay.
    const struct {
        const char* name;
        bool enabled;
    } enabled[] = {
        {"txtName", false},    {"txtUntagged", false}, {"txtCcv", false},     {"txtSelectedImport", false},
        {"txtOther", true},    {"txtMemo", false},     {"optFirst", false},   {"cboType", false},
        {"cboEmpty", false},   {"cboFilter", true},    {"cboOther", true},    {"cmdBrowse", false},
        {"cmdExpColl", true},  {"chkActive", false},   {"chkDetails", true},  {"mskPhone", false},
        {"filFiles", false},   {"filOther", true},     {"rtbInput", false},   {"tbEdit", false},
        {"tbPlain", true},     {"lstItems", true},     {"fraTree", true},     {"lvwView", true},
    };
    // Worked reading of the table: txtOther, cboFilter, cboOther, cmdExpColl, chkDetails, filOther
    // and tbPlain carry the other tag, so they are enabled while the inputs are disabled;
    // lstItems, fraTree and lvwView stay as the form left them.
    for (const auto& c : enabled)
        EXPECT_EQ(control(c.name)->isEnabled(), c.enabled) << c.name;
    EXPECT_FALSE(codePicker->Enabled());
    EXPECT_FALSE(datePicker->Enabled());

    // Texts: emptied inputs, kept others.
    EXPECT_EQ(ui.txtName->text(), "");
    EXPECT_EQ(ui.txtUntagged->text(), "");
    EXPECT_EQ(ui.txtCcv->text(), "");
    EXPECT_EQ(ui.txtSelectedImport->text(), "");
    EXPECT_EQ(ui.txtOther->text(), "kept");
    EXPECT_EQ(ui.txtMemo->toPlainText(), "");
    EXPECT_EQ(ui.txtOnSecondTab->text(), "");
    EXPECT_EQ(ui.rtbInput->toPlainText(), "");
    // An emptied masked edit still shows its mask literals, and the emptied date picker holds "  /
    // /  ". DateConversionTest refuses that text as a date.
    EXPECT_EQ(ui.mskPhone->displayText(), "(   )    -    ");
    EXPECT_EQ(codePicker->CodeBoxText(), "");
    EXPECT_EQ(codePicker->DescriptionBoxText(), "");
    EXPECT_EQ(datePicker->Value(), "  /  /  ");
    EXPECT_FALSE(ui.optFirst->isChecked());
    EXPECT_EQ(ui.chkActive->checkState(), Qt::Unchecked);
    // chkDetails carries the other tag, so its check survives the emptying.
    EXPECT_EQ(ui.chkDetails->checkState(), Qt::Checked);

    // Indexes: combos back to the first entry (or none), the "special" one keeps its own.
    EXPECT_EQ(ui.cboType->currentIndex(), 0);
    EXPECT_EQ(ui.cboEmpty->currentIndex(), -1);
    // cboFilter is the special combo box; it stays at index 1 while cboType returns to 0 and
    // cboEmpty, which has no entries, to -1.
    EXPECT_EQ(ui.cboFilter->currentIndex(), 1);
    EXPECT_EQ(ui.cboOther->currentIndex(), 0);
    EXPECT_EQ(ui.SSTab1->currentIndex(), 0);

    // Lists: the record list keeps its rows, another list view is emptied, list boxes and trees
    // are left alone.
    EXPECT_EQ(ui.lvwView->topLevelItemCount(), 1);
    // The view state turns hot tracking on for lvwView and off for lvwDetail, and the add state
    // reverses both.
    EXPECT_TRUE(ui.lvwView->HotTracking());
    EXPECT_EQ(ui.lvwDetail->topLevelItemCount(), 0);
    EXPECT_FALSE(ui.lvwDetail->HotTracking());
    EXPECT_EQ(ui.lstItems->count(), 2);
    EXPECT_EQ(ui.tvwTree->topLevelItemCount(), 1);

    // Labels: only the ones with another tag lose their caption.
    EXPECT_EQ(ui.lblName->text(), "Name:");
    EXPECT_EQ(ui.lblKeep->text(), "Keep");
    EXPECT_EQ(ui.lblTitle->text(), "Title");
    EXPECT_EQ(ui.lblSec->text(), "Sec");
    EXPECT_EQ(ui.lblCcv->text(), "");

    // Colours, as shown while disabled.
    const QColor grey = ui::toQColor(kGrey);
    const QColor white = ui::toQColor(kWhite);
    for (const char* name : {"txtName", "txtUntagged", "txtCcv", "cboType", "lvwDetail", "mskPhone", "filFiles",
                             "rtbInput"})
        EXPECT_EQ(disabledBack(control(name)), grey) << name;
    // The combo box also takes the colour in the Button role, which the drawn-colour test relies
    // on for its non-editable form.
    EXPECT_EQ(ui.cboType->palette().color(QPalette::Disabled, QPalette::Button), grey);
    // The record list takes the second colour in the Active group, because it stays enabled.
    EXPECT_EQ(ui.lvwView->palette().color(QPalette::Active, QPalette::Base), white);
    // txtSelectedImport is emptied and disabled like the inputs but is not greyed, so the colour
    // rule covers fewer controls than the emptying rule.
    EXPECT_NE(disabledBack(ui.txtSelectedImport), grey);
    EXPECT_NE(disabledBack(ui.txtOther), grey);
    EXPECT_EQ(codePicker->CodeBackColor(), kGrey);
    EXPECT_EQ(codePicker->DescriptionBackColor(), kGrey);
    EXPECT_EQ(datePicker->BackColor(), kGrey);
}

TEST_F(ControlStateEngineTest, AddStateEnablesEmptiesAndWhitensTheInputsAndGreysTheList)
{
    viewState();
    ui.cboType->setCurrentIndex(1);
    // This value was set after the view state, so an empty text afterwards proves that the add
    // state empties inputs by itself.
    ui.txtName->setText(QStringLiteral("left over"));
    addState();

    for (const char* name : {"txtName", "txtUntagged", "txtCcv", "txtSelectedImport", "txtMemo", "optFirst", "cboType",
                             "cmdBrowse", "chkActive", "mskPhone", "filFiles", "rtbInput", "tbEdit"})
        EXPECT_TRUE(control(name)->isEnabled()) << name;
    // fraTree and tvwTree, which stay enabled in the view state, are disabled here.
    for (const char* name : {"cboFilter", "cboOther", "cmdExpColl", "chkDetails", "fraTree", "tvwTree"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    EXPECT_TRUE(ui.tbPlain->isEnabled());
    EXPECT_TRUE(codePicker->Enabled());
    EXPECT_TRUE(datePicker->Enabled());

    EXPECT_EQ(ui.txtName->text(), "");
    // Only the view state moves a combo box back to its first entry.
    EXPECT_EQ(ui.cboType->currentIndex(), 1);
    EXPECT_EQ(disabledBack(ui.txtName), ui::toQColor(kWhite));
    EXPECT_EQ(ui.lvwView->palette().color(QPalette::Active, QPalette::Base), ui::toQColor(kGrey));
    EXPECT_FALSE(ui.lvwView->HotTracking());
    EXPECT_TRUE(ui.lvwDetail->HotTracking());
    EXPECT_EQ(ui.lblCcv->text(), "");
}

TEST_F(ControlStateEngineTest, EditStateKeepsTheValuesJustShown)
{
    viewState();
    ui.txtName->setText(QStringLiteral("Ann"));
    ui.cboType->setCurrentIndex(1);
    ui.chkActive->setChecked(true);
    ui.optSecond->setChecked(true);
    ui.rtbInput->setPlainText(QStringLiteral("notes"));
    // lvwDetail was emptied by the view state; a row added afterwards survives, because the edit
    // call passes false for emptying.
    ui.lvwDetail->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("kept")}));
    codePicker->SetCodeBoxText(QStringLiteral("B2"));
    datePicker->SetValue(QStringLiteral("04/05/06"));
    // Both are set only to prove the edit call resets them again.
    ui.lblCcv->setText(QStringLiteral("again"));
    ui.SSTab1->setCurrentIndex(1);
    editState();

    EXPECT_TRUE(ui.txtName->isEnabled());
    EXPECT_EQ(ui.txtName->text(), "Ann");
    EXPECT_EQ(ui.cboType->currentIndex(), 1);
    EXPECT_TRUE(ui.chkActive->isChecked());
    EXPECT_TRUE(ui.optSecond->isChecked());
    EXPECT_EQ(ui.rtbInput->toPlainText(), "notes");
    EXPECT_EQ(ui.lvwDetail->topLevelItemCount(), 1);
    EXPECT_EQ(codePicker->CodeBoxText(), "B2");
    EXPECT_EQ(datePicker->Value(), "04/05/06");
    // Labels of other tags lose their caption on every call; the tab control goes back to its
    // first tab on every call.
    EXPECT_EQ(ui.lblCcv->text(), "");
    EXPECT_EQ(ui.SSTab1->currentIndex(), 0);
}

TEST_F(ControlStateEngineTest, FramesShowTheStoredCaptionOfTheirIndex)
{
    // The three arguments are the captions for indexes 0, 1 and 2 in that order; a null string
    // stores nothing for its index.
    ControlStateEngine::SetFrameCaption(QString(), QStringLiteral("Selected Code Type"), QString());
    viewState();
    EXPECT_EQ(ui.fraFrame_0->title(), "List");  // nothing stored for index 0
    EXPECT_EQ(ui.fraFrame_1->title(), "Selected Code Type");
    // Nothing is stored for index 2 yet, so the designer's title stays.
    EXPECT_EQ(ui.fraFrame_2->title(), "Two");

    // An empty argument keeps the stored caption; every index has its own.
    ControlStateEngine::SetFrameCaption(QStringLiteral("Zero"), QString(), QStringLiteral("Second"));
    addState();
    EXPECT_EQ(ui.fraFrame_0->title(), "Zero");
    EXPECT_EQ(ui.fraFrame_1->title(), "Selected Code Type");
    EXPECT_EQ(ui.fraFrame_2->title(), "Second");
    // Only indexes 0 to 2 can be stored, so StoredFrameCaption(3) is empty and fraFrame_3 keeps
    // its designer title.
    EXPECT_EQ(ui.fraFrame_3->title(), "Three");
    EXPECT_EQ(ui.fraNoIndex->title(), "Alone");
    EXPECT_EQ(ControlStateEngine::StoredFrameCaption(3), "");

    // The captions are kept for the next form opened.
    QWidget other;
    Ui::ControlStateFixture otherUi;
    otherUi.setupUi(&other);
    // A five-argument call, so the last parameter has a default.
    ControlStateEngine::SetFormControls(other, false, true, kGrey, kWhite);
    EXPECT_EQ(otherUi.fraFrame_1->title(), "Selected Code Type");
}

TEST_F(ControlStateEngineTest, TheRecordListTakesTheFocusOnlyWhenTheMainWindowShowsAForm)
{
    // With no active-form hook installed, the view state leaves the focus where it was.
    ui.txtOther->setFocus();
    viewState();
    EXPECT_EQ(form.focusWidget(), ui.txtOther);

    // The hook reports this form as the one the main window shows, so the view state now moves the
    // focus to lvwView.
    const framework::ScopedActiveFormHook active([this] { return &form; });
    viewState();
    EXPECT_EQ(form.focusWidget(), ui.lvwView);

    // Adding and editing leave the focus to the editor.
    ui.txtOther->setFocus();
    addState();
    EXPECT_EQ(form.focusWidget(), ui.txtOther);
}

TEST_F(ControlStateEngineTest, AFailingControlEndsTheWalkThroughTheTrap)
{
    auto* picker = new FailingPicker(ui.fraFrame_1);  // after every control of the detail frame
    // 438 is not the unspecified error, so the trap returns false, the walk stops at the picker,
    // and the controls after it keep their state.
    picker->onSetEnabled = [] { throw com::ComError(438, "picker", "Object doesn't support this property"); };
    QStringList trapped;
    // A true return from the trap asks for the failing call to be tried again; the second half of
    // this test shows this through enableCalls.
    const framework::ScopedErrorTrapHook hook(
        [&](const com::ComError& error, const QString& procedure, const QString& className, int) {
            trapped << QStringLiteral("%1 %2 %3").arg(error.number()).arg(procedure, className);
            return error.number() == com::errors::Unspecified;
        });
    addState();
    // The trap reports the procedure as SetFormControls and the class as clsAllForms, whatever
    // object threw.
    EXPECT_EQ(trapped, QStringList{"438 SetFormControls clsAllForms"});
    EXPECT_TRUE(ui.txtName->isEnabled());  // before the failing control
    EXPECT_TRUE(ui.fraTree->isEnabled());  // after it: untouched

    // The unspecified failure is tried again, and the walk goes on once it passes.
    trapped.clear();
    // Trace: the first call sees 1 > 0, sets failures to 0 and throws; the trap retries; the
    // second call sees 0 > 0 and passes. That gives one trapped error and two calls.
    int failures = 1;
    picker->enableCalls = 0;
    picker->onSetEnabled = [&] {
        if (failures-- > 0)
            throw com::ComError(com::errors::Unspecified, "picker", "Unspecified error");
    };
    viewState();
    EXPECT_EQ(trapped.size(), 1);
    EXPECT_EQ(picker->enableCalls, 2);
    EXPECT_FALSE(picker->isEnabled());
    EXPECT_TRUE(ui.fraTree->isEnabled());  // the walk reached it
}

TEST(ControlStateListSelectionTest, ColoursTheRowAcrossItsColumnsAndGivesItsPosition)
{
    QTreeWidget list;
    list.setColumnCount(3);
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{"a", "b", "c"}));
    auto* row = new QTreeWidgetItem(QStringList{"d", "e", "f"});
    list.addTopLevelItem(row);
    auto* single = new QTreeWidgetItem(QStringList{"g"});
    list.addTopLevelItem(single);

    // The result is the row's 1-based position: row is the second item, so 2. Selected rows are
    // drawn red in every column, unselected rows black.
    EXPECT_EQ(ControlStateEngine::SetListSelection(true, *row), 2);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(row->foreground(column).color(), QColor(255, 0, 0)) << column;
    EXPECT_EQ(ControlStateEngine::SetListSelection(false, *row), 2);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(row->foreground(column).color(), QColor(0, 0, 0)) << column;

    // A row without sub-items: the item alone is coloured.
    EXPECT_EQ(ControlStateEngine::SetListSelection(true, *single), 3);
    EXPECT_EQ(single->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(single->columnCount(), 1);
}

}  // namespace

namespace {

TEST_F(ControlStateEngineTest, DisabledInputsAreDrawnInTheColourOfTheMode)
{
    // A size of 200 by 60 keeps the sample point inside each box's content.
    QWidget* const boxes[] = {ui.txtName, ui.cboType, ui.lvwDetail, ui.rtbInput, ui.mskPhone};
    for (QWidget* box : boxes)
        box->resize(200, 60);
    // The boxes are emptied so that the sampled pixel shows background and not text.
    ui.txtName->clear();
    ui.mskPhone->clear();
    ui.rtbInput->clear();
    ui.lvwDetail->clear();
    ui.cboType->setItemText(0, QString());
    ui.cboType->setCurrentIndex(0);

    // Near enough: the style shades a drop-down list's face a little; its own disabled colour
    // would be far off.
    const QColor grey = ui::toQColor(kGrey);
    // Each channel may differ by up to 12; for example, a shown colour of (180, 190, 200) passes
    // against (188, 195, 200) with differences of 8, 5 and 0.
    const auto near = [&](const QColor& shown) {
        return qAbs(shown.red() - grey.red()) <= 12 && qAbs(shown.green() - grey.green()) <= 12
            && qAbs(shown.blue() - grey.blue()) <= 12;
    };
    // Editable and non-editable combo boxes draw their faces differently, so both forms are
    // checked.
    for (const bool editable : {false, true}) {
        ui.cboType->setEditable(editable);
        ControlStateEngine::SetFormControls(form, false, false, kGrey, kWhite);
        for (QWidget* box : boxes) {
            // A point inside the box, clear of its frame and text.
            const QImage image = box->grab().toImage();
            // For a grab of 200 by 60 pixels this samples (100, 52).
            const QColor shown = image.pixelColor(image.width() / 2, image.height() - 8);
            EXPECT_TRUE(near(shown)) << box->objectName().toStdString() << " editable " << editable << " shows "
                                     << shown.name().toStdString();
        }
    }
    // The list view keeps its own enabled state; the others are drawn disabled.
    EXPECT_FALSE(ui.txtName->isEnabled());
    EXPECT_FALSE(ui.cboType->isEnabled());
    EXPECT_FALSE(ui.rtbInput->isEnabled());
    EXPECT_FALSE(ui.mskPhone->isEnabled());
}

}  // namespace

namespace {

TEST(FileListBoxTest, ListsTheFilesOfItsFolderThatMatchItsPatternInNameOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Two names differ only in the case of their extension, and one has no extension, so both
    // pattern matching and the unfiltered listing are exercised.
    for (const char* name : {"b.TXT", "a.txt", "c.csv", "noextension"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The folder "sub.txt" matches "*.txt" but never appears in either listing, so folders are
    // left out.
    QDir(folder.path()).mkdir(QStringLiteral("sub.txt"));

    framework::FileListBox box;
    const auto listed = [&] {
        QStringList names;
        for (int i = 0; i < box.count(); ++i)
            names << box.item(i)->text();
        return names;
    };
    box.SetPath(folder.path());
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.TXT", "c.csv", "noextension"}));
    // The pattern holds several globs separated by "; ". b.TXT matches "*.txt", so matching
    // ignores case.
    box.SetPattern(QStringLiteral("*.txt; *.csv"));
    EXPECT_EQ(listed(), (QStringList{"a.txt", "b.TXT", "c.csv"}));
    // No row is current yet, so FileName is empty.
    EXPECT_EQ(box.FileName(), "");
    box.setCurrentRow(1);
    EXPECT_EQ(box.FileName(), "b.TXT");
}

}  // namespace
