// The three order editors on the shipped link database with file definitions added: the tree of
// parents and the list of the chosen parent's rows, reordering with the helper, saving every
// changed order in one batch, cancelling, leaving, and choosing another parent while reordering.
#include "elements/frmOrderEditor.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/state/ControlStateEngine.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"

#include <QTest>

namespace {

using stagingtest::EditorTest;
using stagingtest::kCrLf;
using stagingtest::kLink;
using ui::MsgBoxResult;

// Values written into dl_direct: the element order editor lists the files stored with kImport and
// the export editor lists those stored with kExport, as the tests below check.
const QString kImport = QStringLiteral("4049114733198533");
const QString kExport = QStringLiteral("4049114712207705");
// The itableid whose impfield rows the field order test reads back after saving; its fields list
// as TYPE, CODE, LABEL, STATECODE, SEQUENCE before any move.
const QString kLookupsId = QStringLiteral("00000000-0000-4000-8000-000000000001");
// The exact text of the "Save Data" box shown when moves would be dropped by choosing another
// file, ticking details or unloading the form; kCrLf joins its two lines.
const QString kSaveQuestion =
    QStringLiteral("You did not save all data on the form.") + kCrLf + QStringLiteral("Do you want to save data?");

// Import files "Students" (four elements, 1 to 4) and "Courses" (one element) in that order,
// and one export file with two elements.
template <class Form>
class OrderEditorTest : public EditorTest<Form> {
protected:
    // Element orders run 1 to n inside each file, so a move swaps neighbouring values. The export
    // file's elements let a test check that a save touches only the chosen file's rows.
    void SeedFiles() const
    {
        File(QStringLiteral("1000000000000001"), QStringLiteral("Students"), QStringLiteral("STUDENT"), 1, kImport);
        File(QStringLiteral("1000000000000002"), QStringLiteral("Courses"), QStringLiteral("COURSE"), 2, kImport);
        File(QStringLiteral("2000000000000001"), QStringLiteral("Outgoing"), QStringLiteral("STUDENT"), 1, kExport);
        // S1 to S4 get orders 1 to 4, matching their ids, so Stored reads "Sn=n" for each of them
        // before any move.
        for (int n = 1; n <= 4; ++n)
            Element(QStringLiteral("S%1").arg(n), QStringLiteral("1000000000000001"), n);
        Element(QStringLiteral("C1"), QStringLiteral("1000000000000002"), 1);
        Element(QStringLiteral("X1"), QStringLiteral("2000000000000001"), 1);
        Element(QStringLiteral("X2"), QStringLiteral("2000000000000001"), 2);
    }
    // dl_order sets the order of the tree nodes, so Students (1) comes before Courses (2).
    void File(const QString& id, const QString& desc, const QString& table, int order, const QString& direction) const
    {
        // arg(id, table) fills %1 and %2, arg(order) then fills %3, and arg(desc, direction) fills
        // %4 and %5. The chained calls must stay in the order of the placeholders.
        this->Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_order, dl_desc, dl_direct) "
                                            "VALUES ('%1', '%2', %3, '%4', '%5')")
                                 .arg(id, table)
                                 .arg(order)
                                 .arg(desc, direction));
    }
    // An element described "Element <id>".
    void Element(const QString& id, const QString& fileId, int order) const
    {
        // %1 appears twice, so one arg call puts the id both in de_recid and in the description.
        this->Execute(kLink, QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_desc) "
                                            "VALUES ('%1', '%2', %3, 'Element %1')")
                                 .arg(id, fileId)
                                 .arg(order));
    }
    // The stored elements of a file as "id=order", by id.
    QStringList Stored(const QString& fileId) const
    {
        // Rows joins each row's columns with '|', which the loop turns into '='. Sorting by
        // de_recid rather than de_order lets a test compare ids whatever orders a save wrote.
        QStringList rows = this->Rows(
            kLink, QStringLiteral("SELECT de_recid, de_order FROM dlelement WHERE de_fileid = '%1' ORDER BY de_recid")
                       .arg(fileId));
        for (QString& row : rows)
            row.replace(u'|', u'=');
        return rows;
    }
    QTreeWidget& Tree() const { return *this->Ui().tvwList; }
    // Only the top-level nodes, the parents; the element children that the details option adds are
    // not included.
    QStringList NodeTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i)
            texts << Tree().topLevelItem(i)->text(0);
        return texts;
    }
    // Clicks a node as the user does.
    void Choose(QTreeWidgetItem* node) const
    {
        // Scrolling first keeps the node on screen, so visualItemRect gives a point that the click
        // actually hits.
        Tree().scrollToItem(node);
        // Clicking through the viewport makes the form see the same current-node change a user's
        // click causes, including any save question it asks.
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
    }
    void Select(int place) const
    {
        // place counts from 1, so place 1 is the list's row 0. This sets the current row without a
        // click.
        this->form->ListView()->setCurrentItem(this->form->ListView()->topLevelItem(place - 1));
    }
    void Down(int place) const
    {
        // The Down button acts on the list's current row, so the row is selected first.
        Select(place);
        QTest::mouseClick(this->Ui().cmdDown, Qt::LeftButton);
    }
    bool Reordering() const
    {
        // Reordering means the edit flag is on, the browse flag is off, Save and Cancel are on and
        // Edit is off. Browsing leaves Edit unchecked because a list of no rows keeps Edit off
        // too.
        return gblnEditMode && !gblnBrowseMode && gblnMenuSave && gblnMenuCancel && !gblnMenuEdit;
    }
    bool Browsing() const { return !gblnEditMode && gblnBrowseMode && !gblnMenuSave && !gblnMenuCancel; }
    // fraFrame_1 holds the list. Its title names the chosen parent and starts with "Reordering "
    // while in edit mode.
    QString ListFrame() const { return this->Ui().fraFrame_1->title(); }
};

using ElementOrderTest = OrderEditorTest<elements::frmElementOrder>;
using ExportOrderTest = OrderEditorTest<elements::frmExportElementOrder>;
using FieldOrderTest = OrderEditorTest<elements::frmSLinkFieldOrder>;

TEST_F(ElementOrderTest, OpensOnTheFirstImportFileWithItsElementsInStoredOrder)
{
    SeedFiles();
    // S0 is inserted with order 0 and then set to 5, so it has the highest order and lists last,
    // after S1 to S4.
    Element(QStringLiteral("S0"), QStringLiteral("1000000000000001"), 0);
    Execute(kLink, QStringLiteral("UPDATE dlelement SET de_order = 5 WHERE de_recid = 'S0'"));
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Import Files - Element Order"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Import File List"));
    EXPECT_EQ(NodeTexts(), (QStringList{"Students", "Courses"}));
    // The parent id is the node's record key, whatever its key text holds beside it.
    EXPECT_EQ(framework::ItemRecordKey(*Tree().topLevelItem(0)), QStringLiteral("1000000000000001"));
    EXPECT_EQ(ListFrame(), QStringLiteral("Element List for Students"));
    // With S0 at 5, the rows read 1 to 5 in both of the first two columns.
    EXPECT_EQ(ListColumn(0), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S2", "Element S3", "Element S4", "Element S0"}));
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(gblnMenuEdit);
    // New and Delete stay off because these editors only change the order of existing rows.
    EXPECT_FALSE(gblnMenuNew || gblnMenuDelete);
    // Up and Down stay disabled until Edit is chosen.
    EXPECT_FALSE(Ui().cmdUp->isEnabled() || Ui().cmdDown->isEnabled());
    // The list shows the order: a header click does not sort it, a double click does not edit.
    QTest::mouseClick(form->ListView()->header()->viewport(), Qt::LeftButton, {},
                      QPoint(form->ListView()->header()->sectionPosition(2) + 5, 5));
    EXPECT_EQ(ListColumn(2).first(), QStringLiteral("Element S1"));
    // trap collects reported errors; an empty list means none were raised.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ElementOrderTest, AnElementMovedDownIsSavedWithTheTwoOrdersSwapped)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    EXPECT_TRUE(Reordering());
    EXPECT_EQ(ListFrame(), QStringLiteral("Reordering Element List for Students"));
    EXPECT_TRUE(Ui().cmdUp->isEnabled() && Ui().cmdDown->isEnabled());
    // Down(2) moves S2 below S3, and the two rows swap their order values 2 and 3 in memory only.
    Down(2);
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S3", "Element S2", "Element S4"}));
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=1", "S2=2", "S3=3", "S4=4"}))
        << "nothing is written before the save";
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // Only the two rows that moved change: S2 becomes 3 and S3 becomes 2.
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=1", "S2=3", "S3=2", "S4=4"}));
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(ListFrame(), QStringLiteral("Element List for Students"));
    // Read again: the two order columns agree.
    EXPECT_EQ(ListColumn(1), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S3", "Element S2", "Element S4"}));
    // The export file's elements keep their orders, so the save wrote only the chosen file's rows.
    EXPECT_EQ(Stored(QStringLiteral("2000000000000001")), (QStringList{"X1=1", "X2=2"}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ElementOrderTest, DownThenUpSavesTheStoredOrder)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    Down(1);
    // Up acts on the row still selected after the Down, now at place 2, and brings it back. Two
    // swaps restore every value.
    QTest::mouseClick(Ui().cmdUp, Qt::LeftButton);
    Command("SaveRecord");
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=1", "S2=2", "S3=3", "S4=4"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S2", "Element S3", "Element S4"}));
}

TEST_F(ElementOrderTest, CancelWritesNothingAndNoKeepsReordering)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    Down(1);
    // The queued No answers the cancel confirmation, so the form keeps reordering and the moved
    // row stays at the top.
    scripted.queueAnswer(MsgBoxResult::No);
    Command("CancelChanges");
    ExpectBox(QStringLiteral("Cancel changes"), QStringLiteral("Are you sure you want to cancel?"));
    EXPECT_TRUE(Reordering());
    EXPECT_EQ(ListColumn(2).first(), QStringLiteral("Element S2"));
    CancelConfirmed();
    EXPECT_TRUE(Browsing());
    // After the confirmed cancel the list is read again in the stored order, with S1 back first.
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S2", "Element S3", "Element S4"}));
    EXPECT_EQ(ListFrame(), QStringLiteral("Element List for Students"));
    // A save now has nothing to write, and a new Edit starts from the stored order.
    Command("EditRecord");
    // Nothing has moved since the cancel, so this save leaves the stored values as seeded.
    Command("SaveRecord");
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=1", "S2=2", "S3=3", "S4=4"}));
}

TEST_F(ElementOrderTest, OneElementCanBeEditedButNotMoved)
{
    SeedFiles();
    Open();
    // Courses has a single element, C1.
    Choose(Tree().topLevelItem(1));
    EXPECT_EQ(ListFrame(), QStringLiteral("Element List for Courses"));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element C1"}));
    EXPECT_TRUE(gblnMenuEdit);
    Command("EditRecord");
    EXPECT_TRUE(Reordering());
    // With one row there is no neighbour to swap with, so the list and both buttons are disabled
    // even in edit mode.
    EXPECT_FALSE(form->ListView()->isEnabled());
    EXPECT_FALSE(Ui().cmdUp->isEnabled() || Ui().cmdDown->isEnabled());
}

TEST_F(ElementOrderTest, AGapAndARepeatedOrderChangeOnlyTheRowsMoved)
{
    File(QStringLiteral("1000000000000001"), QStringLiteral("Students"), QStringLiteral("STUDENT"), 1, kImport);
    // The orders have a gap (1, 3, 7) and a repeat: B and C both hold 3.
    const std::vector<std::pair<QString, int>> elements{{"A", 1}, {"B", 3}, {"C", 3}, {"D", 7}};
    for (const auto& [id, order] : elements)
        Element(id, QStringLiteral("1000000000000001"), order);
    Open();
    EXPECT_EQ(ListColumn(0), (QStringList{"1", "3", "3", "7"}));
    Command("EditRecord");
    Down(1);  // A and B swap 1 and 3
    Down(4);  // the last place: nothing
    Select(4);
    QTest::mouseClick(Ui().cmdUp, Qt::LeftButton);  // D and C swap 7 and 3
    Command("SaveRecord");
    // Each move swaps values and does not renumber: A goes 1 to 3, B goes 3 to 1, C goes 3 to 7
    // and D goes 7 to 3. The gaps stay, and the repeated 3 now sits on A and D.
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"A=3", "B=1", "C=7", "D=3"}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ElementOrderTest, AFailedSaveWritesNoOrderAndKeepsTheMoves)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    Down(1);
    // Down(1) swaps S1 and S2, then Down(3) swaps S3 and S4, so the list reads S2, S1, S4, S3.
    Down(3);
    // The database refuses the second row's new order: the batch writes neither.
    Execute(kLink, QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON dlelement WHEN NEW.de_recid = 'S4' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Command("SaveRecord");
    // S1, S2 and S3, which the trigger allows, still keep their seeded values.
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=1", "S2=2", "S3=3", "S4=4"}));
    // Either a reported trap or a message box counts as telling the user about the failure.
    EXPECT_FALSE(trap.failures().empty() && scripted.boxes().empty()) << "the failure is told";
    // Clears the recorded boxes so later checks start from none.
    scripted.clear();
    EXPECT_TRUE(Reordering());
    // The form stays in edit mode with its moves in place, so the same save can be tried again.
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S2", "Element S1", "Element S4", "Element S3"}));
    Execute(kLink, QStringLiteral("DROP TRIGGER refuse"));
    Command("SaveRecord");
    // The retried save writes all four changed orders at once.
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=2", "S2=1", "S3=4", "S4=3"}));
    EXPECT_TRUE(Browsing());
}

TEST_F(ElementOrderTest, AnotherFileWhileReorderingAsksBeforeTheMovesAreDropped)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    // No move yet: back to browsing the other file without a question.
    Choose(Tree().topLevelItem(1));
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(ListFrame(), QStringLiteral("Element List for Courses"));

    // answer replies to the Save Data question. stored is the expected state of the Students rows
    // afterwards. stays says whether the form remains reordering on Students.
    struct Case {
        const char* name;
        MsgBoxResult answer;
        QStringList stored;
        bool stays;
    };
    // Yes runs last so that its save does not change the seeded orders the first two cases expect.
    const std::vector<Case> cases{
        {"Cancel keeps reordering", MsgBoxResult::Cancel, {"S1=1", "S2=2", "S3=3", "S4=4"}, true},
        {"No drops the moves", MsgBoxResult::No, {"S1=1", "S2=2", "S3=3", "S4=4"}, false},
        {"Yes saves them", MsgBoxResult::Yes, {"S1=2", "S2=1", "S3=3", "S4=4"}, false},
    };
    // Every pass starts on Students, enters edit mode, moves S1 down and then clicks Courses,
    // which asks the question. All passes share one form, so the Cancel pass must end by
    // confirming a cancel to get back to browsing.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Choose(Tree().topLevelItem(0));
        Command("EditRecord");
        Down(1);
        scripted.queueAnswer(c.answer);
        Choose(Tree().topLevelItem(1));
        ExpectBox(QStringLiteral("Save Data"), kSaveQuestion);
        EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), c.stored);
        if (c.stays) {
            EXPECT_TRUE(Reordering());
            // Cancel also undoes the click, leaving Students as the current node.
            EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));
            EXPECT_EQ(ListColumn(2).first(), QStringLiteral("Element S2"));
            CancelConfirmed();
        } else {
            EXPECT_TRUE(Browsing());
            EXPECT_EQ(ListColumn(2), (QStringList{"Element C1"}));
        }
    }
    // The saved order shows when the first file is chosen again.
    Choose(Tree().topLevelItem(0));
    // Only the Yes pass saved, so S2 comes first.
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S2", "Element S1", "Element S3", "Element S4"}));
}

TEST_F(ElementOrderTest, DetailsWhileReorderingAsksAndShowsTheElementsUnderTheirFiles)
{
    SeedFiles();
    Open();
    Command("EditRecord");
    // Down(3) swaps S3 and S4.
    Down(3);
    scripted.queueAnswer(MsgBoxResult::Cancel);
    // Ticking details while reordering asks the same question. Cancel keeps both the box unticked
    // and the moves.
    QTest::mouseClick(Ui().chkDetails, Qt::LeftButton);
    ExpectBox(QStringLiteral("Save Data"), kSaveQuestion);
    EXPECT_FALSE(Ui().chkDetails->isChecked());
    EXPECT_TRUE(Reordering());
    scripted.queueAnswer(MsgBoxResult::Yes);
    QTest::mouseClick(Ui().chkDetails, Qt::LeftButton);
    ExpectBox(QStringLiteral("Save Data"), kSaveQuestion);
    // Yes saves the moves and ticks the box.
    EXPECT_TRUE(Ui().chkDetails->isChecked());
    EXPECT_TRUE(Browsing());
    // With details on, each file node has its elements as children in the saved order, so S4 is
    // now third.
    QTreeWidgetItem* const students = Tree().topLevelItem(0);
    ASSERT_EQ(students->childCount(), 4);
    EXPECT_EQ(students->child(2)->text(0), QStringLiteral("Element S4"));
    EXPECT_EQ(framework::ItemKey(*students->child(2)), QStringLiteral("CS4"));
    // A row node of the file already shown changes nothing; one of another file shows that file.
    Choose(students->child(1));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element S1", "Element S2", "Element S4", "Element S3"}));
    Ui().cmdExpColl->click();
    Choose(Tree().topLevelItem(1)->child(0));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element C1"}));
}

TEST_F(ElementOrderTest, SavedOnLeavingTheFileTheTreeShowsItsElementsInTheNewOrder)
{
    SeedFiles();
    Open();
    // Details are ticked before editing so the tree already shows element children when the save
    // happens.
    QTest::mouseClick(Ui().chkDetails, Qt::LeftButton);
    Command("EditRecord");
    Down(1);
    scripted.queueAnswer(MsgBoxResult::Yes);
    Choose(Tree().topLevelItem(1));
    ExpectBox(QStringLiteral("Save Data"), kSaveQuestion);
    QTreeWidgetItem* const students = Tree().topLevelItem(0);
    ASSERT_EQ(students->childCount(), 4);
    // After Yes, the Students children follow the saved order, S2 then S1, while the list moves on
    // to Courses.
    EXPECT_EQ(students->child(0)->text(0), QStringLiteral("Element S2"));
    EXPECT_EQ(students->child(1)->text(0), QStringLiteral("Element S1"));
    EXPECT_EQ(ListColumn(2), (QStringList{"Element C1"}));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(ElementOrderTest, LeavingWhileReorderingAsksAndYesSaves)
{
    SeedFiles();
    // No runs first. If it had saved, the Yes pass would move S2 back down and restore 1 and 2, so
    // the final S1=2, S2=1 proves exactly one save happened.
    for (const MsgBoxResult answer : {MsgBoxResult::No, MsgBoxResult::Yes}) {
        // The form is opened again on each pass because UnloadForm closes it.
        Open();
        Command("EditRecord");
        Down(1);
        scripted.queueAnswer(answer);
        Command("UnloadForm");
        ExpectBox(QStringLiteral("Save Data"), kSaveQuestion);
        // The editor counts as closed when the form is gone or its controller is cleared.
        EXPECT_TRUE(form.isNull() || !form->Controller()) << "the editor closed";
    }
    EXPECT_EQ(Stored(QStringLiteral("1000000000000001")), (QStringList{"S1=2", "S2=1", "S3=3", "S4=4"}));
}

TEST_F(ExportOrderTest, ListsOnlyExportFiles)
{
    SeedFiles();
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export Files - Element Order"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Export File List"));
    // Only the export file is listed; the import files Students and Courses are not.
    EXPECT_EQ(NodeTexts(), (QStringList{"Outgoing"}));
    Command("EditRecord");
    Down(1);
    Command("SaveRecord");
    // The two export elements swap their orders 1 and 2.
    EXPECT_EQ(Stored(QStringLiteral("2000000000000001")), (QStringList{"X1=2", "X2=1"}));
}

TEST_F(ExportOrderTest, WithoutExportFilesTheTreeSaysSoAndNothingIsListed)
{
    File(QStringLiteral("1000000000000001"), QStringLiteral("Students"), QStringLiteral("STUDENT"), 1, kImport);
    Element(QStringLiteral("S1"), QStringLiteral("1000000000000001"), 1);
    Open();
    // With no files for its direction, the tree shows a single placeholder node whose key is "N".
    EXPECT_EQ(NodeTexts(), (QStringList{"<No Export/Import Files Found>"}));
    EXPECT_EQ(framework::ItemKey(*Tree().topLevelItem(0)), QStringLiteral("N"));
    // Both frames are disabled, so nothing in the form can be chosen.
    EXPECT_FALSE(Ui().fraFrame_0->isEnabled() || Ui().fraFrame_1->isEnabled());
    // The list title keeps its trailing space, with no file name after it.
    EXPECT_EQ(ListFrame(), QStringLiteral("Ordered Element List "));
    // The import file's element is not one of this editor's.
    EXPECT_TRUE(ListColumn(0).isEmpty());
    // Edit stays off when nothing is listed.
    EXPECT_FALSE(gblnMenuEdit);
}

TEST_F(FieldOrderTest, ReordersTheFieldsOfASolvanDataFile)
{
    // Adds a data file with no impfield rows, for the empty-list check at the end.
    Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, notes) "
                                  "VALUES ('T-2', 'EMPTY', 'Empty', 0, '')"));
    Open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Solvan Data Files - Element Order"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Solvan Data Files List"));
    EXPECT_EQ(NodeTexts(), (QStringList{"Empty [#]", "Lookups File [#1]"}));
    Choose(Tree().topLevelItem(1));
    EXPECT_EQ(ListColumn(2), (QStringList{"TYPE", "CODE", "LABEL", "STATECODE", "SEQUENCE"}));
    Command("EditRecord");
    // Place 5 is SEQUENCE; moving it up swaps it with STATECODE.
    Select(5);
    QTest::mouseClick(Ui().cmdUp, Qt::LeftButton);
    Command("SaveRecord");
    // Read back by iorder, so the stored order shows the swap.
    EXPECT_EQ(
        Rows(kLink, QStringLiteral("SELECT fname FROM impfield WHERE itableid = '%1' ORDER BY iorder").arg(kLookupsId)),
        (QStringList{"TYPE", "CODE", "LABEL", "SEQUENCE", "STATECODE"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"TYPE", "CODE", "LABEL", "SEQUENCE", "STATECODE"}));
    // A file without fields: nothing to reorder.
    Choose(Tree().topLevelItem(0));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_FALSE(gblnMenuEdit);
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
