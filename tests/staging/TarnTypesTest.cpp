// The code type editor on the shipped staging database: its list, checks and messages, the
// unique Type Id, the save, the delete that leaves codes and translations alone, and leaving.
#include "staging/frmTarnTypes.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"

#include <QApplication>
#include <QTest>

namespace stagingtest {
namespace {

// A fixture for the code type editor. Unlike the codes fixture, it creates no table: it works on
// the types and codetrans tables already present in the staging database.
class TarnTypesTest : public EditorTest<staging::frmTarnTypes> {
protected:
    void SeedTwo() const
    {
        // STATE is inserted before GRADE. The list's GRADE, STATE order therefore comes from
        // sorting by type id, not from insertion order.
        SeedType(QStringLiteral("R-2"), QStringLiteral("STATE"), QStringLiteral("States"));
        SeedType(QStringLiteral("R-1"), QStringLiteral("GRADE"), QStringLiteral("Grade levels"));
    }
    QStringList Types() const
    {
        return Rows(kStaging, QStringLiteral("SELECT typeid, cdesc FROM types ORDER BY typeid"));
    }
    void Add(const QString& typeId, const QString& desc)
    {
        Command("AddNewRecord");
        Ui().txtInput_0->setText(typeId);
        Ui().txtInput_1->setText(desc);
    }
    // The message repeats the trimmed Type Id in the case it was typed, for example "state" for "
    // state ".
    QString UniqueMessage(const QString& typeId) const
    {
        return QStringLiteral("Type Id %1 is already used by another Code Type. Please enter another Type Id.").arg(typeId);
    }
};

TEST_F(TarnTypesTest, ListsTheTypesByTypeIdAndAddsANewOne)
{
    SeedTwo();
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Solvan Data Specifications - Code Types"));
    EXPECT_EQ(ListColumn(0), (QStringList{"GRADE", "STATE"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"Grade levels", "States"}));
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(gblnMenuEdit && gblnMenuDelete);

    Command("AddNewRecord");
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Adding NEW Code Type"));
    EXPECT_EQ(Ui().SSTab1->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    // Blanks around the Type Id are trimmed, but inner blanks and case are kept. It sorts after
    // GRADE and STATE because a lowercase letter comes after the capitals in both the query and
    // the list.
    QTest::keyClicks(Ui().txtInput_0, QStringLiteral("  ethnic Group "));
    QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_1) << "tab order: type id, description";
    QTest::keyClicks(Ui().txtInput_1, QStringLiteral(" Ethnic groups "));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // Trimmed, inner blanks and case as typed.
    EXPECT_EQ(Types(), (QStringList{"GRADE|Grade levels", "STATE|States", "ethnic Group|Ethnic groups"}));
    const QStringList keys = Rows(kStaging, QStringLiteral("SELECT typerefid FROM types WHERE cdesc = 'Ethnic groups'"));
    ASSERT_EQ(keys.size(), 1);
    // The saved type receives a key of 36 characters.
    EXPECT_EQ(keys[0].size(), 36) << "a sequential id";
    EXPECT_EQ(ListColumn(0), (QStringList{"GRADE", "STATE", "ethnic Group"}));
    // After a save, the list's current row is its first row, not the newly saved type.
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0)) << "the first row, not the saved one";
    EXPECT_TRUE(Browsing());
}

TEST_F(TarnTypesTest, AnEmptyTableOffersNewOnly)
{
    Open();
    ExpectAnEmptyListOffersNewOnly();
}

TEST_F(TarnTypesTest, TheChecksRefuseWithTheirMessagesAndKeepTheEntries)
{
    SeedTwo();
    // The Type Id is checked before the description, so "both empty" reports the Type Id. The
    // duplicate test trims the value and ignores case, so " state " collides with STATE.
    const struct {
        const char* name;
        QString typeId;
        QString desc;
        QString title;
        QString message;
        bool descriptionFocused;
    } cases[] = {
        {"both empty", "", "", "Missing Data", "Please enter Type Id.", false},
        {"blank type id", "    ", "kept", "Missing Data", "Please enter Type Id.", false},
        {"blank description", "RACE", "   ", "Missing Data", "Please enter Description.", true},
        {"another type's id", "STATE", "kept", "Invalid data", UniqueMessage("STATE"), false},
        {"another type's id, other case and blanks", " state ", "kept", "Invalid data", UniqueMessage("state"), false},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Add(c.typeId, c.desc);
        ExpectSaveRefused(c.title, c.message, c.descriptionFocused ? Ui().txtInput_1 : Ui().txtInput_0);
        // A refused save leaves the typed description in its box.
        EXPECT_EQ(Ui().txtInput_1->text(), c.desc);
        CancelConfirmed();
    }
    // None of the refused cases stored a row.
    EXPECT_EQ(Types(), (QStringList{"GRADE|Grade levels", "STATE|States"}));
}

TEST_F(TarnTypesTest, TheBoxesStopAtTheirLimits)
{
    Open();
    Command("AddNewRecord");
    // Typing 25 characters into the Type Id box keeps 20, and 120 into the description box keeps
    // 100. Both are then stored whole.
    QTest::keyClicks(Ui().txtInput_0, QString(25, u'T'));
    QTest::keyClicks(Ui().txtInput_1, QString(120, u'd'));
    EXPECT_EQ(Ui().txtInput_0->text(), QString(20, u'T'));
    EXPECT_EQ(Ui().txtInput_1->text(), QString(100, u'd'));
    Command("SaveRecord");
    EXPECT_EQ(Types(), QStringList{QString(20, u'T') + u'|' + QString(100, u'd')});
}

TEST_F(TarnTypesTest, EditingKeepsItsOwnTypeIdAndRefusesAnothersOne)
{
    SeedTwo();
    Open();
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Command("EditRecord");
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Code Type - STATE"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("STATE"));
    // Changing its own Type Id STATE to State is not a duplicate. The new case is stored as typed.
    Ui().txtInput_0->setText(QStringLiteral("State"));
    Ui().txtInput_1->setText(QStringLiteral("US states"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty()) << "its own Type Id, in another case, is no duplicate";
    EXPECT_EQ(Types(), (QStringList{"GRADE|Grade levels", "State|US states"}));

    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(0));
    Command("EditRecord");
    // Renaming GRADE to STATE collides with the other type. The save is refused and the form stays
    // in edit mode.
    Ui().txtInput_0->setText(QStringLiteral("STATE"));
    Command("SaveRecord");
    ExpectBox(QStringLiteral("Invalid data"), UniqueMessage(QStringLiteral("STATE")));
    EXPECT_TRUE(Editing());
}

TEST_F(TarnTypesTest, DeleteAsksAndDeletesTheTypeOnlyLeavingItsCodesAndTranslations)
{
    SeedTwo();
    // This translation row points at GRADE by Type Id. Deleting GRADE must leave it in place.
    Execute(kStaging, QStringLiteral("INSERT INTO codetrans (refid, typeid, cdesc, solvanid, importid) "
                                     "VALUES ('T-1', 'GRADE', 'First', '01', '1')"));
    Open();
    ExpectDeleteAsked(QStringLiteral("Delete Code Type"),
                      {QStringLiteral("Type Id: GRADE"), QStringLiteral("Description: Grade levels")});
    EXPECT_EQ(Types().size(), 2);

    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    EXPECT_EQ(Types(), QStringList{"STATE|States"});
    EXPECT_EQ(ListColumn(0), QStringList{"STATE"});
    // After the delete, the translation row is still there, unchanged.
    EXPECT_EQ(Rows(kStaging, QStringLiteral("SELECT refid, typeid FROM codetrans")), QStringList{"T-1|GRADE"});
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(TarnTypesTest, LeavingWithChangesAsksAndSavesOnYes)
{
    SeedTwo();
    Open();
    // With no row clicked, EditRecord edits the first row, GRADE. That is why Grades replaces
    // "Grade levels".
    Command("EditRecord");
    Ui().txtInput_1->setText(QStringLiteral("Grades"));
    Ui().rtbInput->setPlainText(QStringLiteral("Kept by the registrar"));
    // The queued Yes answers the Save Data question asked on leaving. The changes are saved and
    // the form is hidden.
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("UnloadForm");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Save Data"));
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(Types(), (QStringList{"GRADE|Grades", "STATE|States"}));
    const QStringList notes = Rows(kStaging, QStringLiteral("SELECT notes FROM types WHERE typeid = 'GRADE'"));
    ASSERT_EQ(notes.size(), 1);
    // The notes are stored as RTF text. When the form is reopened, they show again as plain text.
    EXPECT_TRUE(notes[0].startsWith(QStringLiteral("{\\rtf"))) << notes[0].toStdString();

    // Reopened, the notes show again; a refused save on leaving keeps the form open.
    Open();
    Command("EditRecord");
    EXPECT_EQ(Ui().rtbInput->toPlainText(), QStringLiteral("Kept by the registrar"));
    // With the Type Id cleared, the save made on leaving is refused with the missing-Type-Id
    // prompt. The form stays open in edit mode.
    Ui().txtInput_0->clear();
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("UnloadForm");
    ASSERT_EQ(scripted.boxes().size(), 2u);
    EXPECT_EQ(scripted.boxes()[1].prompt, QStringLiteral("Please enter Type Id."));
    EXPECT_FALSE(form->isHidden());
    EXPECT_TRUE(Editing());
}

}  // namespace
}  // namespace stagingtest
