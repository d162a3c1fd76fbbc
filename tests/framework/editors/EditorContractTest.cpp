// The editor contract, driven headless on a small editor over a real container: the record
// commands under their flags, keys, list events, drag to edit, the standard sequences and the
// questions they ask, answered through the scripted UI service.
#include "tests/framework/editors/TestNoteEditor.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/state/ActiveFormHook.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/editors/DragImageHook.h"
#include "framework/state/ControlStateEngine.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/component/ClassRegistry.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/framework/FabricatedSet.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

#include <unistd.h>

namespace frameworktest {
namespace {

using framework::testing::TrapRecorder;
using ui::MsgBoxResult;

// Message prompts join their lines with CR LF, so the expected prompts below are built from this
// constant rather than from a bare newline.
const QString kCrLf = QStringLiteral("\r\n");

// Each test gets a fresh temporary program folder that holds a container with the tnote table, the
// program's global services and colours set, a scripted UI that records every message box and
// answers from a queue, and a trap recorder that collects reported failures by procedure and
// class.
class EditorContractTest : public ::testing::Test {
protected:
    // The hook reads form each time it is called, so it follows whichever form is open now and
    // yields null once that form is gone, because form is a QPointer.
    EditorContractTest() : activeForm([this] { return static_cast<QWidget*>(form.data()); })
    {
        // The folder chain is made before the environment and the container, which are both based
        // on the same temporary directory.
        QDir(dir.path()).mkpath(QStringLiteral("data/slink"));
        // The program folder and the environment point at the temporary directory, so each test's
        // data is removed with dir and no test sees another's rows.
        mdlMainFunc::SetProgramFolder(dir.path());
        gobjEnvironment = std::make_shared<CEnvironment>(dir.path());
        adodb::FoxProDatabase::CreateContainer(gobjEnvironment->SLinkDBC());
        // Registration comes before createObjectAs, which looks the class up by the name given on
        // the next line.
        RegisterIDwexADO();
        gobjDataAccess = com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(
            QStringLiteral("IDwexADO.clsVfpAdo"));
        gobjKey = std::make_shared<CDwexKey>();
        glngEditBackColor = ui::rgbColor(255, 255, 255);
        glngViewBackColor = ui::rgbColor(188, 195, 200);
        // Stored frame captions live outside any form, so they are cleared here; otherwise a
        // caption stored by an earlier test could show through StoredFrameCaption.
        framework::ControlStateEngine::ClearFrameCaptions();
        // tn_id is the primary key and tn_name is unique and twenty characters wide; the tests for
        // refused writes rely on both the unique name and that width.
        Execute(QStringLiteral("CREATE TABLE tnote (tn_id C(17) NOT NULL PRIMARY KEY, tn_name C(20) UNIQUE, "
                               "tn_desc C(40), tn_notes M)"));
    }
    // The form is deleted first, while the global services it may use are still set; after that
    // the shared record sets and services are dropped.
    ~EditorContractTest() override
    {
        // delete on a null pointer does nothing, so this also holds when the form has already
        // deleted itself or a test has deleted it.
        delete form.data();
        grsAddRecord.reset();
        grsEditRecord.reset();
        gobjDataAccess.reset();
        gobjEnvironment.reset();
        gobjKey.reset();
    }

    QString DataPath() const { return gobjEnvironment->SLinkDBC(); }

    // Each statement opens and closes its own connection, so no connection stays open between the
    // steps of a test that also drive the form.
    void Execute(const QString& sql) const
    {
        const auto cn = gobjDataAccess->OpenConnection(DataPath(), QString());
        cn->Execute(sql, nullptr, 128);
        gobjDataAccess->CloseConnection(cn);
    }
    // The values are placed between single quotes just as given, so callers pass text that holds
    // no quote.
    void Seed(const QString& id, const QString& name, const QString& desc) const
    {
        Execute(QStringLiteral("INSERT INTO tnote (tn_id, tn_name, tn_desc, tn_notes) VALUES ('%1', '%2', '%3', '')")
                    .arg(id, name, desc));
    }
    // Beta goes in first with the higher id and Alpha second, so a list ordered by name (Alpha,
    // Beta) differs from the order of insertion; only Alpha has a description.
    void SeedTwo() const
    {
        Seed(QStringLiteral("4049000000000002"), QStringLiteral("Beta"), QString());
        Seed(QStringLiteral("4049000000000001"), QStringLiteral("Alpha"), QStringLiteral("First note"));
    }
    // "name|desc" per stored row, by name.
    QStringList Stored() const
    {
        // The rows come back sorted by tn_name, so Stored() lists names alphabetically however
        // they were written.
        const auto rs = gobjDataAccess->AllTableRecords(DataPath(), QString(), QStringLiteral("tnote"),
                                                        QStringLiteral("*"), true, true, QStringLiteral("tn_name"));
        QStringList rows;
        // Character columns come back padded to their width, so both values are trimmed; Beta with
        // an empty description reads as "Beta|".
        for (; !rs->IsEOF(); rs->MoveNext())
            rows << rs->Fields().Item(QStringLiteral("tn_name")).Value().toString().trimmed() + u'|' +
                        rs->Fields().Item(QStringLiteral("tn_desc")).Value().toString().trimmed();
        return rows;
    }

    // form tracks only the latest form, so a caller deletes any earlier one before opening
    // another; showing it makes its widgets visible and lets them take input.
    void Open(framework::FormCommands commands = framework::kListEditorCommands)
    {
        form = new frmTestNote(commands);
        form->show();
    }
    // A record command as the main window sends it: by name; it always answers false.
    void Command(const char* name)
    {
        // answer starts true, so the expectation below proves the command really wrote false; the
        // assertion fails when the form has no invokable of that name returning bool.
        bool answer = true;
        ASSERT_TRUE(QMetaObject::invokeMethod(form.data(), name, Qt::DirectConnection, Q_RETURN_ARG(bool, answer)));
        EXPECT_FALSE(answer) << name;
    }
    // The reference is valid only while form is alive.
    Ui::frmTestNote& Ui() { return form->ui; }
    // The texts of column 0 in the list's current visual order, which lets the sorting test read
    // the effect of header clicks.
    QStringList ListTexts() const
    {
        QStringList texts;
        for (int i = 0; i < form->ui.lvwView->topLevelItemCount(); ++i)
            texts << form->ui.lvwView->topLevelItem(i)->text(0);
        return texts;
    }
    // Editing and Browsing read global flags that the form sets, so they reflect whichever form
    // changed state last.
    bool Editing() const { return !gblnBrowseMode && gblnEditMode && gblnMenuSave && gblnMenuCancel; }
    bool Browsing() const { return gblnBrowseMode && !gblnEditMode && gblnMenuNew && !gblnMenuSave; }
    // The drag is simulated by sending an enter event and then a drop straight to the target, at
    // its centre, with the tag stored under the editor's drag format; no real drag session runs.
    void Drop(QWidget* target, const QByteArray& tag)
    {
        QMimeData data;
        data.setData(QString::fromLatin1(framework::EditorForm::DragTagFormat), tag);
        const QPoint at(target->width() / 2, target->height() / 2);
        // The enter comes first, as in a real drag, so a target that judges the data on enter has
        // seen it before the drop arrives.
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
    }

    // The temporary folder lives as long as the fixture and is removed with it, after the
    // destructor body has released the data access.
    QTemporaryDir dir;
    ui::ScriptedUi scripted;
    TrapRecorder trap;
    // A QPointer turns null when the form deletes itself on closing, which the test for leaving an
    // unchanged add checks.
    QPointer<frmTestNote> form;
    // Declared last, the hook is destroyed before the other members, so no active-form lookup can
    // reach the form pointer after it is gone.
    framework::ScopedActiveFormHook activeForm;
};

TEST_F(EditorContractTest, LoadShowsTheListAndBrowses)
{
    SeedTwo();
    Open();
    EXPECT_EQ(ListTexts(), (QStringList{"Alpha", "Beta"}));
    const QTreeWidgetItem* first = Ui().lvwView->topLevelItem(0);
    // The id has 16 digits and tn_id is C(17), so the stored key carries one padding space; the
    // key is compared whole as the list keeps it.
    EXPECT_EQ(framework::ItemKey(*first), QStringLiteral("Z4049000000000001 "));
    EXPECT_EQ(first->text(1), QStringLiteral("First note"));
    EXPECT_EQ(Ui().lvwView->currentItem(), first);
    // The edited list index counts from 1: the first row gives 1, the second row 2, and an empty
    // list 0.
    EXPECT_EQ(form->Controller()->EditedListIndex(), 1);
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(gblnMenuEdit && gblnMenuDelete && gblnRecordSelected);
    EXPECT_FALSE(Ui().txtName->isEnabled());
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Note"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Notes"));
    EXPECT_TRUE(form->Controller()->FormReady());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(EditorContractTest, AnEmptyListOffersNewOnlyAndIgnoresDoubleClickEnterAndDrop)
{
    Open();
    EXPECT_EQ(form->Controller()->EditedListIndex(), 0);
    EXPECT_TRUE(gblnMenuNew);
    EXPECT_FALSE(gblnMenuEdit || gblnMenuDelete || gblnRecordSelected);
    // With no rows in the list, the double-click at the viewport's centre lands on nothing.
    QTest::mouseDClick(Ui().lvwView->viewport(), Qt::LeftButton);
    QTest::keyClick(Ui().lvwView, Qt::Key_Return);
    Drop(Ui().fraFrame_1, "view");
    Command("EditRecord");
    Command("DeleteRecord");
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(EditorContractTest, AddThenSaveWritesTheRowAndRereadsTheList)
{
    SeedTwo();
    Open();
    Command("AddNewRecord");
    EXPECT_TRUE(Editing());
    EXPECT_TRUE(form->Controller()->IsAdding());
    EXPECT_TRUE(Ui().txtName->isEnabled());
    EXPECT_TRUE(Ui().txtName->text().isEmpty());
    EXPECT_TRUE(Ui().tbEdit->isEnabled());
    // While adding, the detail caption is read back through the engine's stored captions, not
    // through the frame's title.
    EXPECT_EQ(framework::ControlStateEngine::StoredFrameCaption(1), QStringLiteral("Adding NEW Note"));
    // keyClicks types through key events, so the typing passes the form's key handling, unlike
    // setText further down.
    QTest::keyClicks(Ui().txtName, QStringLiteral("Gamma"));
    Ui().txtDesc->setText(QStringLiteral("Third"));
    Command("SaveRecord");
    // Stored is sorted by name, so Gamma comes last; Beta keeps its empty description.
    EXPECT_EQ(Stored(), (QStringList{"Alpha|First note", "Beta|", "Gamma|Third"}));
    EXPECT_EQ(ListTexts(), (QStringList{"Alpha", "Beta", "Gamma"}));
    EXPECT_TRUE(Browsing());
    EXPECT_FALSE(Ui().txtName->isEnabled());
    EXPECT_TRUE(Ui().txtName->text().isEmpty());
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Note"));
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(EditorContractTest, EditShowsTheRowInRedAndSaveWritesTheChange)
{
    SeedTwo();
    Open();
    // Beta, the second row, is made current so that EditRecord works on it rather than on the
    // first row.
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Command("EditRecord");
    EXPECT_TRUE(Editing());
    EXPECT_FALSE(form->Controller()->IsAdding());
    EXPECT_EQ(Ui().txtName->text(), QStringLiteral("Beta"));
    EXPECT_EQ(form->Controller()->EditedListIndex(), 2);
    // While a row is being edited its text is painted red; cancelling repaints it black.
    EXPECT_EQ(Ui().lvwView->topLevelItem(1)->foreground(0).color(), QColor(Qt::red));
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Note - Beta"));
    Ui().txtDesc->setText(QStringLiteral("Second note"));
    Command("SaveRecord");
    EXPECT_EQ(Stored(), (QStringList{"Alpha|First note", "Beta|Second note"}));
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0));
}

TEST_F(EditorContractTest, EditingARowDeletedMeanwhileStaysInBrowseMode)
{
    SeedTwo();
    Open();
    // The row is removed behind the form's back: the list still shows Alpha, but EditRecord finds
    // no record, so grsEditRecord stays null and no question is asked.
    Execute(QStringLiteral("DELETE FROM tnote WHERE tn_id = '4049000000000001'"));
    Command("EditRecord");
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(grsEditRecord, nullptr);
    EXPECT_EQ(framework::ControlStateEngine::StoredFrameCaption(1), QStringLiteral("Selected Note"));
    EXPECT_TRUE(scripted.boxes().empty());
}

TEST_F(EditorContractTest, ARefusedSaveKeepsTheEditorEditingWithItsMessage)
{
    SeedTwo();
    Open();
    Command("AddNewRecord");
    // Only the description is filled; an empty name makes the save refuse with a Missing Data box
    // and puts the focus on the name box.
    Ui().txtDesc->setText(QStringLiteral("no name"));
    Command("SaveRecord");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Missing Data"));
    EXPECT_EQ(scripted.boxes()[0].icon, ui::MsgBox::Exclamation);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtDesc->text(), QStringLiteral("no name"));
    EXPECT_EQ(form->focusWidget(), Ui().txtName);
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(EditorContractTest, CancelAsksAndOnYesDropsTheChangeUnwritten)
{
    SeedTwo();
    Open();
    Command("AddNewRecord");
    Ui().txtName->setText(QStringLiteral("Gamma"));
    scripted.queueAnswer(MsgBoxResult::No);
    Command("CancelChanges");
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtName->text(), QStringLiteral("Gamma"));
    // The detail caption is stored already, to show at the next change of state.
    EXPECT_EQ(framework::ControlStateEngine::StoredFrameCaption(1), QStringLiteral("Selected Note"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("CancelChanges");
    // Two boxes in all: the first was answered No, so the second one, answered Yes, is checked
    // here.
    ASSERT_EQ(scripted.boxes().size(), 2u);
    const ui::RecordedBox& box = scripted.boxes()[1];
    EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_EQ(box.title, QStringLiteral("Cancel changes"));
    EXPECT_EQ(box.buttons, ui::MsgBox::YesNo);
    EXPECT_EQ(box.defaultButton, ui::MsgBox::DefaultButton2);
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(Ui().txtName->text().isEmpty());
    EXPECT_EQ(Stored().size(), 2);
    // After the cancel, the add record set holds nothing queued to write.
    EXPECT_EQ(grsAddRecord->PendingCount(), 0);
}

TEST_F(EditorContractTest, CancellingAnEditRepaintsTheRowBlackOrTheFirstWhenTheListShrank)
{
    SeedTwo();
    Open();
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Command("EditRecord");
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("CancelChanges");
    // Cancelling the edit of row two repaints that row black and keeps the edited index at 2.
    EXPECT_EQ(Ui().lvwView->topLevelItem(1)->foreground(0).color(), QColor(Qt::black));
    EXPECT_EQ(form->Controller()->EditedListIndex(), 2);

    Command("EditRecord");
    // takeTopLevelItem only removes the row from the list, so it is deleted here; the list now has
    // one row while the edited index is still 2.
    delete Ui().lvwView->takeTopLevelItem(1);
    // The first row is painted red by hand, so a black row after the cancel shows that the cancel
    // repainted it after falling back to index 1.
    Ui().lvwView->topLevelItem(0)->setForeground(0, Qt::red);
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("CancelChanges");
    EXPECT_EQ(form->Controller()->EditedListIndex(), 1);
    EXPECT_EQ(Ui().lvwView->topLevelItem(0)->foreground(0).color(), QColor(Qt::black));
}

TEST_F(EditorContractTest, DeleteListsTheRowAndDeletesItOnYesOnly)
{
    SeedTwo();
    Open();
    scripted.queueAnswer(MsgBoxResult::No);
    Command("DeleteRecord");
    EXPECT_EQ(Stored().size(), 2);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    const ui::RecordedBox& box = scripted.boxes()[0];
    // Two CR LF after the question leave a blank line before the name and description lines.
    EXPECT_EQ(box.prompt, QStringLiteral("Are you sure you want to delete this record?") + kCrLf + kCrLf +
                              QStringLiteral("Name: Alpha") + kCrLf + QStringLiteral("Description: First note"));
    EXPECT_EQ(box.title, QStringLiteral("Delete Note"));
    EXPECT_EQ(box.icon, ui::MsgBox::Question);
    EXPECT_EQ(box.defaultButton, ui::MsgBox::DefaultButton2);
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    EXPECT_EQ(Stored(), QStringList{"Beta|"});
    EXPECT_EQ(ListTexts(), QStringList{"Beta"});
    EXPECT_TRUE(Browsing());
}

TEST_F(EditorContractTest, DeleteWithNoSelectedRowAsksNothingAndDeletesNothing)
{
    SeedTwo();
    Open();
    // With no current row, Delete asks nothing and reports no failure.
    Ui().lvwView->setCurrentItem(nullptr);
    Command("DeleteRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(EditorContractTest, CommandsRunOnlyAsTheFormsRowOfTheTableAllows)
{
    SeedTwo();
    Open();
    // Browsing: Save and Cancel are off, so they do nothing here.
    Command("SaveRecord");
    Command("CancelChanges");
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
    // Editing: New, Edit and Delete are off.
    Command("AddNewRecord");
    Ui().txtName->setText(QStringLiteral("Gamma"));
    // Had this second AddNewRecord run, it would have cleared the name; the text still reading
    // Gamma shows that it did nothing.
    Command("AddNewRecord");
    Command("EditRecord");
    Command("DeleteRecord");
    EXPECT_EQ(Ui().txtName->text(), QStringLiteral("Gamma"));
    EXPECT_TRUE(scripted.boxes().empty());
    // The QPointer turns null, so Open can take a new form for the other command set.
    delete form.data();

    // An order editor has no New and Delete at all, and forwards Cancel without its flag.
    Open(framework::kOrderEditorCommands);
    Command("AddNewRecord");
    Command("DeleteRecord");
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
    scripted.queueAnswer(MsgBoxResult::No);
    // Even while browsing, the order editor's Cancel reaches the question; one box is recorded,
    // answered No.
    Command("CancelChanges");
    EXPECT_EQ(scripted.boxes().size(), 1u);
}

TEST_F(EditorContractTest, EscAndFullStopActUnderTheirFlagsAndReachTheControl)
{
    SeedTwo();
    Open();
    // Browsing: Esc does nothing; a typed full stop asks the delete question; Delete does not.
    QTest::keyClick(Ui().lvwView, Qt::Key_Escape);
    // Neither Esc nor the Delete key asks anything while browsing.
    QTest::keyClick(Ui().lvwView, Qt::Key_Delete);
    EXPECT_TRUE(scripted.boxes().empty());
    scripted.queueAnswer(MsgBoxResult::No);
    // The full stop is the key that asks the delete question; it is answered No, so nothing is
    // deleted.
    QTest::keyClick(Ui().lvwView, '.');
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete Note"));

    // Editing: a full stop is text in the box; Esc asks the cancel question once.
    Command("EditRecord");
    Ui().txtDesc->setFocus();
    QTest::keyClicks(Ui().txtDesc, QStringLiteral("v1.2"));
    // EditRecord works on the current row, Alpha, so the typed text follows its description and
    // the full stop is only text, with no new box.
    EXPECT_EQ(Ui().txtDesc->text(), QStringLiteral("First notev1.2"));
    EXPECT_EQ(scripted.boxes().size(), 1u);
    scripted.queueAnswer(MsgBoxResult::No);
    // Esc in the text box asks the cancel question once; the answer No keeps editing.
    QTest::keyClick(Ui().txtDesc, Qt::Key_Escape);
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[1].title, QStringLiteral("Cancel changes"));
    EXPECT_TRUE(Editing());
}

// Esc that closes a drop-down list or a dialog opened from the form (the file chooser of a
// location) is that window's: the record being edited is not offered for cancelling as well.
TEST_F(EditorContractTest, EscThatADropDownOrADialogTakesDoesNotCancelTheRecord)
{
    SeedTwo();
    Open();
    Command("EditRecord");
    ASSERT_TRUE(Editing());

    // The combo box is a child of the form's tab, so its drop-down belongs to the form whose Esc
    // handling is under test.
    auto* const combo = new QComboBox(Ui().tabGeneral);
    combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
    combo->show();
    combo->showPopup();
    QAbstractItemView& dropDown = *combo->view();
    ASSERT_TRUE(dropDown.isVisible());
    QTest::keyClick(&dropDown, Qt::Key_Escape);
    EXPECT_FALSE(dropDown.isVisible());
    // gtest streams the message only when the expectation fails, that is when a box exists for
    // boxes()[0] to name.
    EXPECT_TRUE(scripted.boxes().empty()) << "Esc closing the drop-down asked " << scripted.boxes()[0].title.toStdString();

    QFileDialog chooser(form.data(), QStringLiteral("Choose a file"));
    // The non-native dialog is a Qt widget with a findable fileNameEdit child, so the key is
    // delivered to it in-process; open() does not block, so the test goes on.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.open();
    ASSERT_TRUE(chooser.isVisible());
    QTest::keyClick(chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Escape);
    EXPECT_FALSE(chooser.isVisible());
    EXPECT_TRUE(scripted.boxes().empty()) << "Esc closing the chooser asked " << scripted.boxes()[0].title.toStdString();
    EXPECT_TRUE(Editing());

    // Esc typed on the form itself still offers to cancel.
    scripted.queueAnswer(MsgBoxResult::No);
    QTest::keyClick(Ui().txtDesc, Qt::Key_Escape);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Cancel changes"));
}

// A rules editor takes no full stop, so no delete question comes; its Esc cancels, answered Yes,
// back to browsing after one box.
TEST_F(EditorContractTest, ARulesFormTakesEscButNotTheFullStop)
{
    SeedTwo();
    Open(framework::kRulesEditorCommands);
    QTest::keyClick(Ui().lvwView, '.');
    EXPECT_TRUE(scripted.boxes().empty());
    Command("EditRecord");
    scripted.queueAnswer(MsgBoxResult::Yes);
    QTest::keyClick(Ui().txtName, Qt::Key_Escape);
    EXPECT_EQ(scripted.boxes().size(), 1u);
    EXPECT_TRUE(Browsing());
}

TEST_F(EditorContractTest, DoubleClickAndEnterEditTheRow)
{
    SeedTwo();
    Open();
    QTreeWidgetItem* second = Ui().lvwView->topLevelItem(1);
    const QPoint at = Ui().lvwView->visualItemRect(second).center();
    // The single click makes Beta current; the double-click on the same point then edits that row.
    QTest::mouseClick(Ui().lvwView->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Ui().lvwView->currentItem(), second);
    QTest::mouseDClick(Ui().lvwView->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtName->text(), QStringLiteral("Beta"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("CancelChanges");
    // After the cancel, Return on the list edits the current row again.
    QTest::keyClick(Ui().lvwView, Qt::Key_Return);
    EXPECT_TRUE(Editing());
}

TEST_F(EditorContractTest, DroppingTheListOnTheDetailFrameOrTabsEditsWhileEditIsAllowed)
{
    SeedTwo();
    Open();
    // A drop on the list's own frame, and one carrying a different tag, start no edit.
    Drop(Ui().fraFrame_0, "view");
    Drop(Ui().fraFrame_1, "other");
    EXPECT_TRUE(Browsing());
    Drop(Ui().fraFrame_1, "view");
    EXPECT_TRUE(Editing());
    // Editing: Edit is off, so a drop does nothing more.
    Drop(Ui().SSTab1, "view");
    EXPECT_TRUE(Editing());
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("CancelChanges");
    // Once the cancel has made Edit allowed again, the tabs take the drop just as the detail frame
    // does.
    Drop(Ui().SSTab1, "view");
    EXPECT_TRUE(Editing());
}

TEST_F(EditorContractTest, PullingAListRowStartsADragWithTheDragPictureWhileEditIsAllowed)
{
    SeedTwo();
    Open();
    QStringList pictures;
    // The hook records each picture key it is asked for and returns a small pixmap, so the drag
    // has something to show.
    const framework::ScopedProgramHook<framework::DragImageHook> images([&](const QString& key) {
        pictures << key;
        return QPixmap(8, 8);
    });
    QWidget* viewport = Ui().lvwView->viewport();
    const QPoint at = Ui().lvwView->visualItemRect(Ui().lvwView->topLevelItem(0)).center();
    const auto pull = [&] {
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        // The move is built by hand so that its buttons carry the held left button while it
        // travels 30 pixels down from the press.
        QMouseEvent move(QEvent::MouseMove, QPointF(at + QPoint(0, 30)), viewport->mapToGlobal(QPointF(at + QPoint(0, 30))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(0, 30));
    };
    pull();
    EXPECT_TRUE(pictures.contains(QStringLiteral("drag")));
    EXPECT_TRUE(pictures.contains(QStringLiteral("drop")));
    pictures.clear();
    Command("EditRecord");
    pull();
    // While editing, Edit is off, so pulling a row asks for no picture at all.
    EXPECT_TRUE(pictures.isEmpty());
}

TEST_F(EditorContractTest, AColumnClickSortsAndEveryClickFlipsTheOrder)
{
    SeedTwo();
    // Gamma's description is "Alpha", so sorting by description differs from sorting by name.
    Seed(QStringLiteral("4049000000000003"), QStringLiteral("Gamma"), QStringLiteral("Alpha"));
    Open();
    QHeaderView* header = Ui().lvwView->header();
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    // The list loads ascending by name, so the first click on the name column turns it descending.
    click(0);
    EXPECT_EQ(ListTexts(), (QStringList{"Gamma", "Beta", "Alpha"}));
    click(0);
    EXPECT_EQ(ListTexts(), (QStringList{"Alpha", "Beta", "Gamma"}));
    // The order flips on each click whatever the column, so this click sorts descending by
    // description: "First note", then "Alpha", then the empty one.
    click(1);
    EXPECT_EQ(ListTexts(), (QStringList{"Alpha", "Gamma", "Beta"}));
}

TEST_F(EditorContractTest, LeavingAsksOnlyAboutChangedInputAndSavesOnYes)
{
    SeedTwo();
    const struct {
        const char* name;
        bool edit;
        const char* typed;
        std::optional<MsgBoxResult> answer;  // nothing: Escape, then the box's default button
        bool asked;
        bool closes;
        QStringList stored;
    } cases[] = {
        {"browsing", false, nullptr, MsgBoxResult::OK, false, true, {"Alpha|First note", "Beta|"}},
        {"editing, nothing changed", true, nullptr, MsgBoxResult::OK, false, true, {"Alpha|First note", "Beta|"}},
        {"changed, No", true, "Alpha2", MsgBoxResult::No, true, true, {"Alpha|First note", "Beta|"}},
        {"changed, Yes", true, "Alpha2", MsgBoxResult::Yes, true, true, {"Alpha2|First note", "Beta|"}},
        {"changed to invalid, Yes", true, "", MsgBoxResult::Yes, true, false, {"Alpha2|First note", "Beta|"}},
        // The question cannot be escaped into No: the entries are not thrown away.
        {"changed, Escape", true, "Alpha3", std::nullopt, true, true, {"Alpha3|First note", "Beta|"}},
    };
    // The database is not reset between cases, so the stored rows carry over: the invalid case
    // still shows Alpha2, which the Yes case before it wrote, and each case edits the first row by
    // name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing makes boxes()[0] this case's box.
        scripted.clear();
        Open();
        if (c.edit)
            Command("EditRecord");
        if (c.typed)
            Ui().txtName->setText(QString::fromLatin1(c.typed));
        // An answer is queued only when a box is expected; when no answer is given, Escape is
        // queued, and as the Escape case's stored Alpha3 shows, it saves.
        if (c.asked && c.answer)
            scripted.queueAnswer(*c.answer);
        else if (c.asked)
            scripted.queueEscape();
        Command("UnloadForm");
        // The title is checked too, so a box of another kind does not count as the question.
        const bool asked = !scripted.boxes().empty() && scripted.boxes()[0].title == QStringLiteral("Save Data");
        EXPECT_EQ(asked, c.asked);
        if (asked) {
            EXPECT_EQ(scripted.boxes()[0].prompt,
                      QStringLiteral("You did not save all data on the form.") + kCrLf + QStringLiteral("Do you want to save data?"));
            EXPECT_EQ(scripted.boxes()[0].icon, ui::MsgBox::Exclamation);
        }
        // Closing both hides the form and drops its controller.
        EXPECT_EQ(form->isHidden(), c.closes);
        EXPECT_EQ(form->Controller() == nullptr, c.closes);
        EXPECT_EQ(Stored(), c.stored);
        if (!c.closes) {
            // A refused save on leaving keeps the entries to correct, still editing.
            EXPECT_TRUE(Editing());
            EXPECT_EQ(scripted.boxes().back().title, QStringLiteral("Missing Data"));
        }
        // Each case's form is deleted before the next Open.
        delete form.data();
    }
}

TEST_F(EditorContractTest, LeavingAnAddWithoutChangesClosesWithoutAQuestion)
{
    // No rows are seeded; the add is left without any change.
    Open();
    Command("AddNewRecord");
    Command("UnloadForm");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(form->isHidden());
    // The form deletes itself later; processing the deferred deletes here turns the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

TEST_F(EditorContractTest, AWriteTheDatabaseRefusesKeepsTheEntriesInTheForm)
{
    SeedTwo();
    Open();
    Command("AddNewRecord");
    Ui().txtName->setText(QStringLiteral("Beta"));  // the name column is unique
    Ui().txtDesc->setText(QStringLiteral("typed"));
    Command("SaveRecord");
    // The unique name clashes with Beta, so the write fails inside SaveRecord of CTestNote and is
    // recorded once.
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("SaveRecord"));
    EXPECT_EQ(trap.failures()[0].className, QStringLiteral("CTestNote"));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtDesc->text(), QStringLiteral("typed"));
    EXPECT_EQ(Stored().size(), 2);

    // Corrected, the same entries save.
    Ui().txtName->setText(QStringLiteral("Gamma"));
    Command("SaveRecord");
    EXPECT_EQ(Stored(), (QStringList{"Alpha|First note", "Beta|", "Gamma|typed"}));
    EXPECT_TRUE(Browsing());

    // On leaving too, and for a value longer than its column: the editor stays open with what
    // was typed.
    for (const QString& name : {QStringLiteral("Beta"), QStringLiteral("A name far longer than twenty")}) {
        SCOPED_TRACE(name.toStdString());
        if (!Editing())
            Command("EditRecord");
        Ui().txtName->setText(name);
        scripted.queueAnswer(MsgBoxResult::Yes);
        Command("UnloadForm");
        EXPECT_FALSE(form->isHidden());
        EXPECT_TRUE(Editing());
        EXPECT_EQ(Ui().txtName->text(), name);
    }
    // Neither refused save changed the stored rows.
    EXPECT_EQ(Stored(), (QStringList{"Alpha|First note", "Beta|", "Gamma|typed"}));
}

// Makes a file refuse writes for its lifetime, where the system lets the test do so (the
// owner of the file bypasses its mode bits when running as root; then the immutable flag does).
class ReadOnlyFile {
public:
    // The mode bits are set to read for all; running as root, the immutable flag is set as well,
    // and it counts only when chattr exits with 0.
    explicit ReadOnlyFile(const QString& path) : m_path(path)
    {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (::geteuid() == 0)
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0;
    }
    // The immutable flag is cleared first, because the permissions cannot change while it is set;
    // the owner then gets read and write back, so later saves and the folder's removal work.
    ~ReadOnlyFile()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // Without root the mode bits are enough; with root only a successful chattr makes the file
    // refuse writes.
    bool refusesWrites() const { return ::geteuid() != 0 || m_immutable; }

private:
    QString m_path;
    bool m_immutable = false;
};

TEST_F(EditorContractTest, AWriteToAReadOnlyDatabaseIsToldAndKeepsTheEntries)
{
    SeedTwo();
    Open();
    Command("AddNewRecord");
    Ui().txtName->setText(QStringLiteral("Gamma"));
    {
        // The save runs inside this scope, so the file is writable again before the checks and the
        // second save below.
        const ReadOnlyFile readOnly(DataPath());
        if (!readOnly.refusesWrites())
            GTEST_SKIP() << "this system cannot make a file read-only for the test";
        Command("SaveRecord");
    }
    ASSERT_FALSE(scripted.boxes().empty());
    const ui::RecordedBox& box = scripted.boxes().back();
    EXPECT_EQ(box.prompt, QStringLiteral("Error adding new record."));
    EXPECT_EQ(box.title, QStringLiteral("Data Connection"));
    EXPECT_EQ(box.icon, ui::MsgBox::Exclamation);
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtName->text(), QStringLiteral("Gamma"));
    // The same entries now save, with Gamma's empty description.
    Command("SaveRecord");
    EXPECT_EQ(Stored(), (QStringList{"Alpha|First note", "Beta|", "Gamma|"}));
}

}  // namespace
}  // namespace frameworktest

namespace frameworktest {
namespace {

TEST_F(EditorContractTest, AddingBesideARowWithAnEmptyKeyWritesOnlyTheNewRow)
{
    // The row is stored with an empty id.
    Seed(QString(), QStringLiteral("Keyless"), QString());
    Open();
    Command("AddNewRecord");
    // The add record set counts two rows although only one row is stored.
    EXPECT_EQ(grsAddRecord->RecordCount(), 2);
    Ui().txtName->setText(QStringLiteral("Gamma"));
    Command("SaveRecord");
    // Gamma sorts before Keyless; the keyless row is unchanged and no failure is reported.
    EXPECT_EQ(Stored(), (QStringList{"Gamma|", "Keyless|"}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(EditorContractTest, ReturnFieldValueGivesEachTypeItsDefaultForNull)
{
    Execute(QStringLiteral("CREATE TABLE tkinds (k C(4) NOT NULL PRIMARY KEY, n N(8,2), y Y, i I, l L, c C(5), "
                           "d D, t T, m M)"));
    // The "null" row sets only its key, so every other column reads as null.
    Execute(QStringLiteral("INSERT INTO tkinds (k) VALUES ('null')"));
    Execute(QStringLiteral("INSERT INTO tkinds (k, n, y, i, l, c, d, t, m) VALUES "
                           "('full', 12.5, 3.25, 7, .T., 'ab', '2026-03-04', '2026-03-04 10:11:12', 'memo')"));
    const auto rs = gobjDataAccess->AllTableRecords(DataPath(), QString(), QStringLiteral("tkinds"),
                                                    QStringLiteral("*"), true, true, QStringLiteral("k"));
    const auto value = [&](const char* field) {
        return framework::clsAllForms::ReturnFieldValue(rs->Fields().Item(QLatin1String(field)));
    };
    // "full" sorts first.
    EXPECT_EQ(value("n").toString(), QStringLiteral("12.5"));
    EXPECT_EQ(value("l").toString(), QStringLiteral("True"));
    EXPECT_EQ(value("d").toString(), QStringLiteral("03/04/26"));
    // 'ab' fills the C(5) column with three trailing spaces.
    EXPECT_EQ(value("c").toString(), QStringLiteral("ab   "));
    // The next row is "null", whose columns give the defaults checked below.
    rs->MoveNext();
    const struct {
        const char* field;
        sys::Variant expected;
    } nulls[] = {
        {"n", sys::Variant(0)},  // numeric: 0, unlike basApplication's helper
        {"y", sys::Variant(QString())},  // currency: any other type
        {"i", sys::Variant(0)},
        {"l", sys::Variant(false)},
        {"c", sys::Variant(QString())},
        {"d", sys::Variant(QStringLiteral("  /  /  "))},
        {"m", sys::Variant(QString())},
    };
    for (const auto& c : nulls) {
        SCOPED_TRACE(c.field);
        const sys::Variant got = value(c.field);
        EXPECT_EQ(got.kind(), c.expected.kind());
        EXPECT_EQ(got.toString(), c.expected.toString());
    }
    // A null T column still yields the Date kind; its text is not compared.
    EXPECT_EQ(value("t").kind(), sys::Variant::Kind::Date);
}

TEST(clsAllFormsTest, NumberTextsAreTheNumberOrZero)
{
    const struct {
        const char* text;
        const char* emptyNumber;  // GetEmptyNumber: trimmed
        const char* stringToNumber;  // StringToNumber: as given
    } cases[] = {
        {"12", "12", "12"},       {" 12.5 ", "12.5", " 12.5 "}, {"", "0", "0"},
        {"   ", "0", "0"},        {"12a", "0", "0"},            {"-3e2", "-3e2", "-3e2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The box holds the case's text as given, untrimmed.
        QLineEdit box(QString::fromLatin1(c.text));
        EXPECT_EQ(framework::clsAllForms::GetEmptyNumber(box), QLatin1String(c.emptyNumber));
        // " 12.5 " is trimmed to "12.5" by GetEmptyNumber but kept with its spaces by
        // StringToNumber; "12a" gives "0" from both, and "-3e2" counts as a number in exponent
        // form.
        EXPECT_EQ(framework::clsAllForms::StringToNumber(QString::fromLatin1(c.text)), QLatin1String(c.stringToNumber));
    }
}

}  // namespace
}  // namespace frameworktest
