// Staging database maintenance on the shipped databases with the real repair component: the list
// of definitions with their tables' state, the actions offered by what the staging database
// really holds, create, update and delete with their questions and messages, and the row's
// hastable and datacreate afterwards.
#include "staging/CDatabase.h"
#include "staging/frmDatabase.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"
#include "framework/values/StagingCatalog.h"
#include "framework/values/clsDateHandler.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "platform/component/ClassRegistry.h"
#include "platform/system/LocalTime.h"

namespace stagingtest {
namespace {

using ui::MsgBoxResult;

// The link database holds the imptable and impfield definitions; the staging database holds the
// tables that those definitions make.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;
// One id joins the PEOPLE row in imptable to its single field in impfield, so both constructor
// inserts must use it.
const QString kPeopleId = QStringLiteral("00000000-0000-4000-8000-0000000000A1");

// Each test runs the database form on the shipped databases plus one PEOPLE definition. That
// definition is flagged as made, although the staging database has no such table.
class DatabaseTest : public EditorTest<staging::frmDatabase> {
protected:
    DatabaseTest()
    {
        // The real repair component is registered before any form is built, because construction
        // fails without it, as the last test shows.
        RegisterDwexRepair();
        // Each test gets a fresh date handler, and the destructor resets the global so it does not
        // outlive the fixture.
        gobjDateHandler = std::make_shared<framework::clsDateHandler>();
        // PEOPLE is marked as made on 03/15/2011, though the staging database does not hold it.
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, hastable, datacreate) "
                                      "VALUES ('%1', 'PEOPLE', 'People', 2, .T., '2011-03-15')")
                           .arg(kPeopleId));
        // This is PEOPLE's only field. One test deletes it to show that a definition with no
        // fields is refused. Another test changes its type so that Update fails.
        Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, ename, if_length, if_dtype) "
                                      "VALUES ('F1', '%1', 1, 'E_NAME', 10, '4049000000040001')")
                           .arg(kPeopleId));
    }
    ~DatabaseTest() override
    {
        gobjDateHandler.reset();
    }

    // Choosing a table means making its row current and sending EditRecord. A failed size
    // assertion returns from this helper only, not from the test.
    void Select(const QString& name)
    {
        const auto items = Ui().lvwView->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        Ui().lvwView->setCurrentItem(items[0]);
        Command("EditRecord");
    }
    // The action buttons shown once the action is chosen, by number.
    QList<int> Offered(int action) const
    {
        // Changing the combo index is what shows or hides the buttons, so each call leaves that
        // action chosen. Actions 1 to 3 pair with cmdAction_1 to cmdAction_3.
        Ui().cboDatabaseAction->setCurrentIndex(action);
        QList<int> shown;
        // isVisibleTo the form is used rather than isVisible, so the answer does not depend on
        // whether the window itself is on screen.
        for (const auto& [number, button] : {std::pair{1, Ui().cmdAction_1}, {2, Ui().cmdAction_2}, {3, Ui().cmdAction_3}})
            if (button->isVisibleTo(form.data()))
                shown << number;
        return shown;
    }
    // Chooses the action and clicks its button, which must be on offer.
    void Run(int action)
    {
        // The chosen action must show only its own button, so buttons[action - 1] is the one just
        // offered. The action must be 1 to 3.
        ASSERT_EQ(Offered(action), QList<int>{action});
        QPushButton* const buttons[] = {Ui().cmdAction_1, Ui().cmdAction_2, Ui().cmdAction_3};
        ASSERT_TRUE(buttons[action - 1]->isEnabled());
        // Any question that the action asks takes an answer queued on scripted before Run;
        // otherwise the box is only recorded.
        buttons[action - 1]->click();
    }
    QStringList State(const QString& name) const
    {
        // The tests expect the two columns joined by |, for example "False|" after Delete, where
        // datacreate is left empty.
        return Rows(kLink, QStringLiteral("SELECT hastable, datacreate FROM imptable WHERE tname = '%1'").arg(name));
    }
    QStringList ListRow(const QString& name) const
    {
        const auto items = Ui().lvwView->findItems(name, Qt::MatchExactly);
        // Returns description, table state and date. The list is empty when the name is not found
        // exactly once, so a comparison fails instead of indexing past the end.
        return items.size() == 1 ? QStringList{items[0]->text(1), items[0]->text(2), items[0]->text(3)} : QStringList{};
    }
    // A table counts as selected while the action combo is enabled and Save is on offer. A
    // successful action clears both.
    bool Selected() const { return Ui().cboDatabaseAction->isEnabled() && gblnMenuSave; }

    // The clock is pinned so a Create writes the same datacreate on every run, and the tests can
    // expect it literally.
    sys::ScopedClock clock{[] { return QDateTime(QDate(2026, 12, 14), QTime(9, 30)); }};
};

TEST_F(DatabaseTest, ListsTheDefinitionsWithTheirTablesState)
{
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Tarn Database Maintenance"));
    // Both shipped and added definitions are listed, whether or not their table exists.
    EXPECT_EQ(ListColumn(0), (QStringList{"LOOKUPS", "PEOPLE"}));
    // Yes and the date come from the imptable flag alone; the staging database does not hold
    // PEOPLE.
    EXPECT_EQ(ListRow(QStringLiteral("PEOPLE")), (QStringList{"People", "Yes", "03/15/2011"}));
    EXPECT_EQ(ListRow(QStringLiteral("LOOKUPS")), (QStringList{"Lookups File", "No", ""}));
    // The combo holds the placeholder plus the three actions.
    EXPECT_EQ(Ui().cboDatabaseAction->count(), 4);
    EXPECT_EQ(Ui().cboDatabaseAction->currentText(), QStringLiteral("<Select Table Action>"));
    // The combo stays disabled until a table is chosen.
    EXPECT_FALSE(Ui().cboDatabaseAction->isEnabled());
    // Only Edit (selecting) is offered, so leaving never asks.
    EXPECT_TRUE(gblnMenuEdit);
    EXPECT_FALSE(gblnMenuNew || gblnMenuSave || gblnMenuCancel || gblnMenuDelete);
    EXPECT_TRUE(gblnBrowseMode);
    // Opening and listing raised nothing that the trap caught.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(DatabaseTest, ActionsOfferedFollowTheStagingDatabaseNotTheFlag)
{
    Open();
    Select(QStringLiteral("PEOPLE"));
    EXPECT_TRUE(Selected());
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Tarn Data Table - PEOPLE"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("PEOPLE"));
    EXPECT_TRUE(Ui().txtInput_0->isReadOnly());
    EXPECT_TRUE(gblnBrowseMode) << "the form may be left at any time";
    EXPECT_TRUE(Offered(0).isEmpty());
    // Create is offered even though hastable is true, because PEOPLE is missing from the staging
    // database.
    EXPECT_EQ(Offered(1), QList<int>{1}) << "marked as made, but the database does not hold it";
    EXPECT_TRUE(Offered(2).isEmpty());
    EXPECT_TRUE(Offered(3).isEmpty());
    // Cancel and Delete are never offered: Escape and the full stop leave the selection alone.
    QTest::keyClick(Ui().txtInput_2, Qt::Key_Escape);
    QTest::keyClick(Ui().txtInput_2, Qt::Key_Period);
    EXPECT_TRUE(Selected());
    // Neither key raised a question.
    EXPECT_TRUE(scripted.boxes().empty());

    // After Create the staging database holds PEOPLE. The row is chosen again because a successful
    // action drops the selection, and now Update and Delete are offered in place of Create.
    Run(1);
    Select(QStringLiteral("PEOPLE"));
    EXPECT_TRUE(Offered(1).isEmpty());
    EXPECT_EQ(Offered(2), QList<int>{2});
    EXPECT_EQ(Offered(3), QList<int>{3});
}

TEST_F(DatabaseTest, CreateUpdateAndDeleteRecordTheTablesState)
{
    Open();
    Select(QStringLiteral("LOOKUPS"));
    // LOOKUPS has hastable false and no table, so Create is the one action offered.
    Run(1);
    ExpectBox(QStringLiteral("Create table"), QStringLiteral("Table created successfully."));
    // hastable becomes true and datacreate takes the pinned clock's date.
    EXPECT_EQ(State(QStringLiteral("LOOKUPS")), QStringList{QStringLiteral("True|12/14/2026")});
    EXPECT_EQ(ListRow(QStringLiteral("LOOKUPS")), (QStringList{"Lookups File", "Yes", "12/14/2026"}));
    EXPECT_TRUE(framework::StagingTableExists(QStringLiteral("lookups")));
    // Success drops the selection and hides the buttons again.
    EXPECT_FALSE(Selected());
    EXPECT_FALSE(Ui().cmdAction_1->isVisibleTo(form.data()));
    // This staging row is used to show that Update keeps existing data.
    Execute(kStaging, QStringLiteral("INSERT INTO lookups (refid, e_type, e_code, e_sequence) VALUES ('1', 'T', 'A', 3)"));

    Select(QStringLiteral("LOOKUPS"));
    // Yes answers the confirmation. The second recorded box is the success message.
    scripted.queueAnswer(MsgBoxResult::Yes);
    Run(2);
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Are you sure you want to update this table?"));
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Update table"));
    // The question's default is the second button.
    EXPECT_EQ(scripted.boxes()[0].defaultButton, ui::MsgBox::DefaultButton2);
    EXPECT_EQ(scripted.boxes()[1].prompt, QStringLiteral("Table updated successfully."));
    scripted.clear();
    // The row inserted before Update is still there, field for field.
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT refid, e_type, e_code, e_sequence FROM lookups")),
              QStringList{QStringLiteral("1|T|A|3")});

    Select(QStringLiteral("LOOKUPS"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Run(3);
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Are you sure you want to delete this table?"));
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete table"));
    EXPECT_EQ(scripted.boxes()[1].prompt, QStringLiteral("Table deleted successfully."));
    // Delete clears hastable and empties datacreate.
    EXPECT_EQ(State(QStringLiteral("LOOKUPS")), QStringList{QStringLiteral("False|")});
    EXPECT_EQ(ListRow(QStringLiteral("LOOKUPS")), (QStringList{"Lookups File", "No", ""}));
    EXPECT_FALSE(framework::StagingTableExists(QStringLiteral("lookups")));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(DatabaseTest, AnswerNoOrAFailedActionWritesNothingAndKeepsTheSelection)
{
    Open();
    Select(QStringLiteral("PEOPLE"));
    // Creating PEOPLE first puts Update and Delete on offer.
    Run(1);
    scripted.clear();
    Execute(kStaging, QStringLiteral("INSERT INTO people (refid, e_name) VALUES ('1', 'Ann')"));
    // datacreate is moved back from the pinned date. That way, a failed action that wrote today's
    // date would show in the comparison with before.
    Execute(kLink, QStringLiteral("UPDATE imptable SET datacreate = '2011-03-15' WHERE tname = 'PEOPLE'"));
    const QStringList before = State(QStringLiteral("PEOPLE"));

    Select(QStringLiteral("PEOPLE"));
    // For both Update and Delete, answering No records only the question, writes nothing, and
    // keeps the table selected.
    for (const int action : {2, 3}) {
        scripted.queueAnswer(MsgBoxResult::No);
        Run(action);
        EXPECT_EQ(scripted.boxes().size(), 1u) << "only the question";
        scripted.clear();
        EXPECT_TRUE(Selected());
    }
    // A field the rows cannot follow: the name becomes a logical.
    Execute(kLink, QStringLiteral("UPDATE impfield SET if_dtype = '4049000000040003' WHERE ifieldid = 'F1'"));
    Command("SaveRecord");
    // The form is opened again so that the changed field type is what the next Update works from.
    Open();  // the creator reads the field definitions when the form opens
    Select(QStringLiteral("PEOPLE"));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Run(2);
    ASSERT_EQ(scripted.boxes().size(), 2u);
    // The error message names the table that could not be made.
    EXPECT_EQ(scripted.boxes()[1].prompt, QStringLiteral("Error creating table (PEOPLE)."));
    EXPECT_TRUE(Selected());
    // The failed Update leaves both the flag row and the staging data as they were.
    EXPECT_EQ(State(QStringLiteral("PEOPLE")), before);
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT refid, e_name FROM people")), QStringList{QStringLiteral("1|Ann")});
}

TEST_F(DatabaseTest, DefinitionWithoutFieldsIsRefusedAndNothingWritten)
{
    // PEOPLE is left with no field definitions at all.
    Execute(kLink, QStringLiteral("DELETE FROM impfield WHERE itableid = '%1'").arg(kPeopleId));
    Open();
    Select(QStringLiteral("PEOPLE"));
    Run(1);
    // The refusal comes before anything is written, and the selection stays.
    ExpectBox(QStringLiteral("Invalid data"), QStringLiteral("Field list for this table was not created."));
    EXPECT_TRUE(Selected());
    // The flag row is unchanged. Here the expected date has no leading zero, unlike the 03/15/2011
    // that the list shows.
    EXPECT_EQ(State(QStringLiteral("PEOPLE")), QStringList{QStringLiteral("True|3/15/2011")});
}

TEST_F(DatabaseTest, DefinitionNamedLikeTheProgramsOwnTableLeavesThatTableAlone)
{
    // Stored by a build that did not check names yet; the run status table holds a row.
    const QString id = QStringLiteral("00000000-0000-4000-8000-0000000000B1");
    // The definition's name matches the program's own ITABLE, and it is flagged as not made.
    Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, hastable) "
                                  "VALUES ('%1', 'ITABLE', 'Status', 3, .F.)")
                       .arg(id));
    Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, ename, if_length, if_dtype) "
                                  "VALUES ('F9', '%1', 1, 'E_NAME', 10, '4049000000040001')")
                       .arg(id));
    // This row in the program's ITABLE must survive both refused actions.
    Execute(kStaging, QStringLiteral("INSERT INTO ITABLE (itableid, istatus, tdesc) VALUES ('T1', 'OK', 'Pupils')"));
    Open();
    Select(QStringLiteral("ITABLE"));
    // Create is not offered because a table of that name already exists in the staging database.
    EXPECT_TRUE(Offered(1).isEmpty());
    for (const int action : {2, 3}) {
        scripted.queueAnswer(MsgBoxResult::Yes);
        // The refusal comes only after the Yes to the question, as the second box.
        Run(action);
        ASSERT_EQ(scripted.boxes().size(), 2u);
        EXPECT_EQ(scripted.boxes()[1].title, QStringLiteral("Invalid data"));
        EXPECT_EQ(scripted.boxes()[1].prompt,
                  QStringLiteral("Table ITABLE belongs to the program and cannot be changed."));
        scripted.clear();
        EXPECT_TRUE(Selected());
    }
    // Neither the flag row nor the program's table changed.
    EXPECT_EQ(State(QStringLiteral("ITABLE")), QStringList{QStringLiteral("False|")});
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT itableid, istatus, tdesc FROM ITABLE")),
              QStringList{QStringLiteral("T1|OK|Pupils")});
}

TEST_F(DatabaseTest, WithoutTheRepairComponentTheFormDoesNotOpen)
{
    // The component is removed under its ProgID, so creating it during construction fails.
    com::ClassRegistry::instance().unregisterClass(QStringLiteral("dwexrepair.crepair"));
    try {
        // Constructing the form is expected to throw ComError carrying CannotCreateObject.
        staging::frmDatabase opened;
        ADD_FAILURE() << "opened without the repair component";
    } catch (const com::ComError& error) {
        EXPECT_EQ(error.number(), com::errors::CannotCreateObject);
    }
    // The real component is registered again for the tests that follow.
    RegisterDwexRepair();
}

}  // namespace
}  // namespace stagingtest
