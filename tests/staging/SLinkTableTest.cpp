// The staging table editor on the shipped link database: its list, the defaults on leaving the
// name box, its checks and messages, the save, the delete with the table's fields, and leaving.
#include "staging/CSLinkTable.h"
#include "staging/frmSLinkTable.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/state/ControlStateEngine.h"
#include "framework/values/Globals.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/testing/FakeProvider.h"

#include <QApplication>
#include <QTest>

namespace stagingtest {
namespace {

// The id of the shipped LOOKUPS row; deleting by it leaves imptable with no rows, which is what
// the empty-catalogue test needs.
const QString kLookupsId = QStringLiteral("00000000-0000-4000-8000-000000000001");

// The link table editor form under the staging fixture; its helpers write and read imptable and
// impfield directly through the fixture's Execute and Rows, not through the form, so each test
// sets up and checks the database independently of the editor.
class SLinkTableTest : public EditorTest<staging::frmSLinkTable> {
protected:
    // The values are pasted into the SQL text, so none may hold a quote; order goes in unquoted as
    // a number literal, so it must be numeric text such as "2.5" or "-1", and an omitted file name
    // stores ''.
    void Seed(const QString& id, const QString& name, const QString& desc, const QString& order,
              const QString& txt = QString()) const
    {
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, txtname, notes) "
                                      "VALUES ('%1', '%2', '%3', %4, '%5', '')")
                           .arg(id, name, desc, order, txt));
    }
    // One field row of order 1 and name F under tableId, enough to show whether a table's fields
    // go with it or stay.
    void SeedField(const QString& fieldId, const QString& tableId) const
    {
        Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, fname) VALUES ('%1', '%2', 1, 'F')")
                           .arg(fieldId, tableId));
    }
    QStringList Tables() const
    {
        // Each table as name|description|order|file name, sorted by name, with each column trimmed
        // by Rows.
        return Rows(kLink, QStringLiteral("SELECT tname, tdesc, iorder, txtname FROM imptable ORDER BY tname"));
    }
    // Starts an add with the four boxes filled as given.
    void Add(const QString& name, const QString& desc, const QString& order, const QString& txt)
    {
        // AddNewRecord clears and enables the boxes, so they are filled after it; setText does not
        // move focus, so the defaults made on leaving the name box are not triggered here and
        // empty boxes stay empty.
        Command("AddNewRecord");
        Ui().txtInput_0->setText(name);
        Ui().txtInput_2->setText(desc);
        Ui().txtInput_3->setText(order);
        Ui().txtInput_4->setText(txt);
    }
    void Select(const QString& name)
    {
        // findItems matches against column 0, the table name; the assertion stops this helper
        // before any selection when the name is missing or shown twice.
        const auto items = Ui().lvwView->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        Ui().lvwView->setCurrentItem(items[0]);
    }
};

// The seeded orders -1 and 2.5 fall either side of the shipped LOOKUPS row's 1; the fraction is
// shown as stored and a row without a file name shows empty text.
TEST_F(SLinkTableTest, ListsTheTablesByImportOrderWithTheirColumns)
{
    Seed(QStringLiteral("A-1"), QStringLiteral("STUDENT"), QStringLiteral("Students"), QStringLiteral("2.5"),
         QStringLiteral("student.csv"));
    Seed(QStringLiteral("A-2"), QStringLiteral("COURSE"), QStringLiteral("Courses"), QStringLiteral("-1"));
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Solvan Data File Setup"));
    EXPECT_EQ(ListColumn(0), (QStringList{"COURSE", "LOOKUPS", "STUDENT"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"Courses", "Lookups File", "Students"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"", "LOOKUPS.csv", "student.csv"}));
    EXPECT_EQ(ListColumn(3), (QStringList{"-1", "1", "2.5"}));
    EXPECT_TRUE(Browsing());
    // With rows in the list, browsing also enables Edit and Delete, unlike the empty list.
    EXPECT_TRUE(gblnMenuEdit && gblnMenuDelete);
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Solvan Data File"));
    EXPECT_FALSE(Ui().txtInput_0->isEnabled());
    // No error was trapped while the form loaded its list.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(SLinkTableTest, AnEmptyCatalogueOffersNewOnly)
{
    // With the shipped row gone the catalogue has no tables at all.
    Execute(kLink, QStringLiteral("DELETE FROM imptable WHERE itableid = '%1'").arg(kLookupsId));
    Open();
    ExpectAnEmptyListOffersNewOnly();
}

TEST_F(SLinkTableTest, LeavingTheNameBoxFillsEmptyDescriptionAndFileNameFromTheNameAsTyped)
{
    Open();
    Command("AddNewRecord");
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Adding NEW Solvan Data File"));
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    // Leaving it empty fills nothing.
    Ui().txtInput_2->setFocus();
    EXPECT_TRUE(Ui().txtInput_2->text().isEmpty());
    Ui().txtInput_0->setFocus();
    // Typed and then left with Tab as the user does, so the leave handler runs; the proposals use
    // the name exactly as typed, "Student", and are not upper-cased.
    QTest::keyClicks(Ui().txtInput_0, QStringLiteral("Student"));
    QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_2) << "tab order: name, description";
    EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("Student File"));
    EXPECT_EQ(Ui().txtInput_4->text(), QStringLiteral("Student.csv"));
    // Boxes that hold text are left alone.
    Ui().txtInput_2->setText(QStringLiteral("Pupils"));
    Ui().txtInput_0->setFocus();
    Ui().txtInput_0->setText(QStringLiteral("Pupil"));
    Ui().txtInput_3->setFocus();
    EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("Pupils"));
    EXPECT_EQ(Ui().txtInput_4->text(), QStringLiteral("Student.csv"));
    EXPECT_EQ(Ui().txtInput_3->text(), QString()) << "a new table has no import order";
    QTest::keyClicks(Ui().txtInput_3, QStringLiteral("3"));
    // The name is upper-cased only on save, giving PUPIL, while the description and file name keep
    // the text they held.
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(Tables(), (QStringList{"LOOKUPS|Lookups File|1|LOOKUPS.csv", "PUPIL|Pupils|3|Student.csv"}));
    const QStringList ids = Rows(kLink, QStringLiteral("SELECT itableid FROM imptable WHERE tname = 'PUPIL'"));
    ASSERT_EQ(ids.size(), 1);
    // 36 characters is the length of a hyphenated GUID text, unlike the short ids the tests seed.
    EXPECT_EQ(ids[0].size(), 36) << "a sequential id";
    EXPECT_EQ(ListColumn(0), (QStringList{"LOOKUPS", "PUPIL"}));
    EXPECT_TRUE(Browsing());
}

// Worked out: a 95-character name gives 95 + 5 for " File" = 100, which fits, and 95 + 4 for
// ".csv" = 99; at 96 the description would need 101 and is skipped while 100 for the file name
// fits; at 97 both would overflow and neither is proposed.
TEST_F(SLinkTableTest, AProposalItsBoxCannotHoldWholeIsNotMade)
{
    // The description box and the file name box hold 100 characters.
    const struct {
        int nameLength;
        bool description;
        bool fileName;
    } cases[] = {{95, true, true}, {96, false, true}, {97, false, false}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameLength);
        // Starts with T so the name is a valid one beginning with a letter.
        const QString name = QStringLiteral("T") + QStringLiteral("x").repeated(c.nameLength - 1);
        Command("AddNewRecord");
        Ui().txtInput_0->setFocus();
        QTest::keyClicks(Ui().txtInput_0, name);
        QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
        EXPECT_EQ(Ui().txtInput_2->text(), c.description ? name + QStringLiteral(" File") : QString());
        EXPECT_EQ(Ui().txtInput_4->text(), c.fileName ? name + QStringLiteral(".csv") : QString());
        // A skipped proposal is silent; no message box is shown.
        EXPECT_TRUE(scripted.boxes().empty());
        // Each case ends by cancelling so the next add starts from a cleared form.
        CancelConfirmed();
    }
}

// Every case fills the description with "kept", tries to save, and expects one box, the form still
// editing and the entry kept; name faults put the focus on the name box, order faults on the order
// box.
TEST_F(SLinkTableTest, TheChecksRefuseWithTheirMessagesAndKeepTheEntries)
{
    // STUDENT gives the duplicate check a target; with LOOKUPS it makes the two rows the final
    // count expects when nothing was saved.
    Seed(QStringLiteral("A-1"), QStringLiteral("STUDENT"), QStringLiteral("Students"), QStringLiteral("2"));
    const QString invalidName =
        QStringLiteral("Please enter a Table Name of letters, digits and underscores, starting with a letter.");
    const struct {
        const char* name;
        QString table;
        QString order;
        QString title;
        QString message;
        bool orderFocused;
    } cases[] = {
        {"blank name", "   ", "1", "Missing Data", "Please enter Table Name.", false},
        {"blank name and order", "", "", "Missing Data", "Please enter Table Name.", false},
        {"leading digit", "1STUDENT", "1", "Invalid data", invalidName, false},
        {"leading underscore", "_STUDENT", "1", "Invalid data", invalidName, false},
        {"inner blank", "MY TABLE", "1", "Invalid data", invalidName, false},
        {"path", "../STUDENT", "1", "Invalid data", invalidName, false},
        {"quote", "A'B", "1", "Invalid data", invalidName, false},
        {"file extension", "STUDENT.DBF", "1", "Invalid data", invalidName, false},
        {"letters beyond ASCII", QString::fromUtf8("ÉLÈVE"), "1", "Invalid data", invalidName, false},
        {"another table's name", "student", "1", "Invalid data",
         "Table Name STUDENT is already used by another Solvan Data File. Please enter another Table Name.", false},
        {"shipped table's name", " Lookups ", "1", "Invalid data",
         "Table Name LOOKUPS is already used by another Solvan Data File. Please enter another Table Name.", false},
        {"the run log's table", "ibatch", "1", "Invalid data",
         "Table Name IBATCH is used by the program itself. Please enter another Table Name.", false},
        {"the code types' table", " Types ", "1", "Invalid data",
         "Table Name TYPES is used by the program itself. Please enter another Table Name.", false},
        {"no order", "COURSE", "", "Missing Data", "Please set table Import Order.", true},
        {"order not a number", "COURSE", "first", "Missing Data", "Please set table Import Order.", true},
        {"order zero", "COURSE", "0.00", "Missing Data", "Please set table Import Order.", true},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Add(c.table, QStringLiteral("kept"), c.order, QString());
        ExpectSaveRefused(c.title, c.message, c.orderFocused ? Ui().txtInput_3 : Ui().txtInput_0);
        EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("kept"));
        CancelConfirmed();
    }
    EXPECT_EQ(Tables().size(), 2);
}

TEST_F(SLinkTableTest, NegativeAndFractionalOrdersAndUnderscoredNamesSave)
{
    Open();
    // The order " -2.5 " is trimmed and taken as -2.5; digits and an underscore after the first
    // letter are accepted, and the name saves as STU_2024.
    Add(QStringLiteral("stu_2024"), QString(), QStringLiteral(" -2.5 "), QString());
    Command("SaveRecord");
    Add(QStringLiteral("Course"), QStringLiteral("Courses"), QStringLiteral("1"), QStringLiteral("c.txt"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(Tables(), (QStringList{"COURSE|Courses|1|c.txt", "LOOKUPS|Lookups File|1|LOOKUPS.csv", "STU_2024||-2.5|"}));
    // -2.5 sorts below the two tables at order 1, so STU_2024 heads the list.
    EXPECT_EQ(ListColumn(0).value(0), QStringLiteral("STU_2024")) << "the lowest import order first";
}

// STUDENT is stored with order 0 and COURSE with no order; both show 1 in the order box when
// edited, and saving unchanged writes that 1.
TEST_F(SLinkTableTest, EditingKeepsItsOwnNameAndShowsAMissingOrderAsOne)
{
    Seed(QStringLiteral("A-1"), QStringLiteral("STUDENT"), QStringLiteral("Students"), QStringLiteral("0"));
    Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname) VALUES ('A-2', 'COURSE')"));
    Open();
    for (const char* name : {"STUDENT", "COURSE"}) {
        SCOPED_TRACE(name);
        Select(QLatin1String(name));
        Command("EditRecord");
        EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Solvan Data File - ") + QLatin1String(name));
        EXPECT_EQ(Ui().txtInput_3->text(), QStringLiteral("1"));
        // Saved unchanged, under its own name: no duplicate of itself.
        Command("SaveRecord");
        EXPECT_TRUE(scripted.boxes().empty());
        EXPECT_TRUE(Browsing());
    }
    // The duplicate check leaves out the row being edited, so both saves went through and each now
    // has order 1.
    EXPECT_EQ(Tables(), (QStringList{"COURSE||1|", "LOOKUPS|Lookups File|1|LOOKUPS.csv", "STUDENT|Students|1|"}));

    // Renamed to another table's name, it is refused.
    Select(QStringLiteral("COURSE"));
    Command("EditRecord");
    // Upper-cased on save this matches STUDENT, another row, so the save is refused and editing
    // continues.
    Ui().txtInput_0->setText(QStringLiteral("Student"));
    Command("SaveRecord");
    ExpectBox(QStringLiteral("Invalid data"),
              QStringLiteral("Table Name STUDENT is already used by another Solvan Data File. Please enter another Table Name."));
    EXPECT_TRUE(Editing());
}

TEST_F(SLinkTableTest, DeleteAsksWithTheWarningAndDeletesTheTableWithItsFieldsOnYes)
{
    Seed(QStringLiteral("A-1"), QStringLiteral("STUDENT"), QStringLiteral("Students"), QStringLiteral("2"));
    SeedField(QStringLiteral("F-1"), QStringLiteral("A-1"));
    Open();
    // The list starts on its first row, LOOKUPS, so the question names it; answered No, nothing
    // goes.
    ExpectDeleteAsked(QStringLiteral("Delete Solvan Data File"),
                      {QStringLiteral("Table Name: LOOKUPS"), QStringLiteral("Description: Lookups File"), QString(),
                       QStringLiteral("WARNING: All Table Elements for this data file will be deleted too.")});
    EXPECT_EQ(Tables().size(), 2);
    // Six fields: the five shipped with LOOKUPS and the seeded F-1.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT ifieldid FROM impfield")).size(), 6);

    // Yes deletes the selected LOOKUPS row with all five of its fields, and STUDENT's field stays.
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    EXPECT_EQ(Tables(), QStringList{"STUDENT|Students|2|"});
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT ifieldid, itableid FROM impfield")), QStringList{"F-1|A-1"});
    EXPECT_EQ(ListColumn(0), QStringList{"STUDENT"});
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(SLinkTableTest, AFailedDeleteOfTheFieldsKeepsTheTableRowToo)
{
    Open();
    // The fake wraps the registered FoxPro provider, and the scoped object installs it for that
    // backend only until the end of the test.
    auto fake = std::make_shared<adodb::testing::FakeProvider>(
        adodb::ProviderRegistry::instance().Registered(adodb::ProviderRegistry::Backend::FoxPro));
    const adodb::testing::ScopedProvider scoped(fake, {adodb::ProviderRegistry::Backend::FoxPro});
    // The field delete now fails with an integrity-violation error, after the table row's delete
    // has not yet been committed.
    fake->FailStatement(QStringLiteral("DELETE FROM impfield"), com::errors::IntegrityViolation, QStringLiteral("refused"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ASSERT_EQ(trap.failures().size(), 1u);
    EXPECT_EQ(trap.failures()[0].procedure, QStringLiteral("DeleteRecord"));
    EXPECT_EQ(trap.failures()[0].className, QStringLiteral("CSLinkTable"));
    // The delete ran in a transaction that was rolled back, so the table row and its five fields
    // remain and the list still shows LOOKUPS.
    EXPECT_EQ(fake->TransactionLog(), (QStringList{"BEGIN", "ROLLBACK"}));
    EXPECT_EQ(Tables().size(), 1);
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT ifieldid FROM impfield")).size(), 5);
    EXPECT_EQ(ListColumn(0), QStringList{"LOOKUPS"});
}

// Leaving with an unsaved add asks "Save Data"; Yes runs the save, whose missing-name refusal is
// the second box, and the form stays open and editing with what was typed.
TEST_F(SLinkTableTest, LeavingWithChangesAsksAndARefusedSaveKeepsTheFormOpen)
{
    Open();
    Command("AddNewRecord");
    Ui().txtInput_2->setText(QStringLiteral("no name yet"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("UnloadForm");
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Save Data"));
    EXPECT_EQ(scripted.boxes()[1].prompt, QStringLiteral("Please enter Table Name."));
    EXPECT_FALSE(form->isHidden());
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtInput_2->text(), QStringLiteral("no name yet"));

    // Named, the same question saves and the form closes.
    Ui().txtInput_0->setText(QStringLiteral("Course"));
    Ui().txtInput_3->setText(QStringLiteral("4"));
    // The recorded boxes are cleared so the second leave's answer and boxes stand alone.
    scripted.clear();
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("UnloadForm");
    EXPECT_TRUE(form->isHidden());
    // The description typed before the name was kept and saved with the table.
    EXPECT_EQ(Tables(), (QStringList{"COURSE|no name yet|4|", "LOOKUPS|Lookups File|1|LOOKUPS.csv"}));
}

TEST_F(SLinkTableTest, NotesAreStoredAsRichTextAndShownAgain)
{
    Open();
    Add(QStringLiteral("COURSE"), QString(), QStringLiteral("1"), QString());
    Ui().rtbInput->setPlainText(QStringLiteral("Loaded nightly"));
    Command("SaveRecord");
    const QStringList notes = Rows(kLink, QStringLiteral("SELECT notes FROM imptable WHERE tname = 'COURSE'"));
    ASSERT_EQ(notes.size(), 1);
    // The notes box's plain text is stored as RTF, and reading it back on edit gives the same
    // plain text.
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("{\\rtf"))) << notes[0].toStdString();
    Select(QStringLiteral("COURSE"));
    Command("EditRecord");
    EXPECT_EQ(Ui().rtbInput->toPlainText(), QStringLiteral("Loaded nightly"));
}

}  // namespace
}  // namespace stagingtest
