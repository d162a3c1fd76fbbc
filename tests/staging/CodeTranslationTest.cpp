// The data translation item editor on the staging database: the items of the code type chosen
// in the tree, the Solvan Id typed in upper case, the checks, the save under the chosen type,
// the delete question, and no items without a code type.
#include "staging/frmCodeTranslation.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace stagingtest {
namespace {

// Fixture for the code translation editor on the staging database, with helpers to seed code types
// and items and to read the saved items back.
class CodeTranslationTest : public EditorTest<staging::frmCodeTranslation> {
protected:
    void SeedItem(const QString& id, const QString& type, const QString& desc, const QString& solvan,
                  const QString& import) const
    {
        // The five values are placed into the quoted VALUES list in order: reference id, type,
        // description, Solvan value, import value.
        Execute(kStaging, QStringLiteral("INSERT INTO codetrans (refid, typeid, cdesc, solvanid, importid) "
                                         "VALUES ('%1', '%2', '%3', '%4', '%5')")
                              .arg(id, type, desc, solvan, import));
    }
    // Grades (GRADE: two items) and Races (RACE: none).
    void SeedTypesAndItems() const
    {
        // RACE is seeded first, yet the tree is expected to show Grades as its first node and to
        // select it when the form opens.
        SeedType(QStringLiteral("R-1"), QStringLiteral("RACE"), QStringLiteral("Races"));
        SeedType(QStringLiteral("R-2"), QStringLiteral("GRADE"), QStringLiteral("Grades"));
        // Tenth is inserted before Ninth, so the list showing Ninth first proves the list is
        // sorted by description.
        SeedItem(QStringLiteral("T-2"), QStringLiteral("GRADE"), QStringLiteral("Tenth"), QStringLiteral("10"),
                 QStringLiteral("X"));
        SeedItem(QStringLiteral("T-1"), QStringLiteral("GRADE"), QStringLiteral("Ninth"), QStringLiteral("09"),
                 QStringLiteral("IX"));
    }
    QStringList Items() const
    {
        // Items sort by type and then description. The expectations compare each row as its
        // columns joined by a bar.
        return Rows(kStaging, QStringLiteral("SELECT typeid, cdesc, solvanid, importid FROM codetrans "
                                             "ORDER BY typeid, cdesc"));
    }
    void Click(QTreeWidgetItem* node) const { ClickNode(*Ui().tvwList, node); }
};

// Trace: Open selects Grades and lists its two items. Clicking Races empties the list, and with no
// items only New is on. The typed description and import value are trimmed when saved. The Solvan
// value is upper-cased as typed, but pasted text keeps its case. The new item is stored under RACE
// and the list shows Races again.
TEST_F(CodeTranslationTest, ListsTheChosenTypesItemsAndAddsOneUnderIt)
{
    SeedTypesAndItems();
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Data Values Translation Table"));
    EXPECT_EQ(Ui().tvwList->topLevelItem(0)->text(0), QStringLiteral("Grades"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Data Translation Items List for Grades"));
    EXPECT_EQ(ListColumn(0), (QStringList{"Ninth", "Tenth"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"09", "10"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"IX", "X"}));
    EXPECT_TRUE(Browsing());

    Click(Ui().tvwList->topLevelItem(1));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_TRUE(gblnMenuNew);
    EXPECT_FALSE(gblnMenuEdit || gblnMenuDelete);
    Command("AddNewRecord");
    EXPECT_FALSE(Ui().fraFrame_2->isEnabled()) << "the type stays as it is while the item is edited";
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    QTest::keyClicks(Ui().txtInput_0, QStringLiteral(" Two or more "));
    QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_1) << "tab order: description, Solvan id, import id";
    QTest::keyClicks(Ui().txtInput_1, QStringLiteral("multi-1 "));
    EXPECT_EQ(Ui().txtInput_1->text(), QStringLiteral("MULTI-1 ")) << "typed letters in upper case";
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClick(Ui().txtInput_1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Ui().txtInput_1->text(), QStringLiteral("MULTI-1 x")) << "pasted text keeps its case";
    QTest::keyClick(Ui().txtInput_1, Qt::Key_Tab);
    QTest::keyClicks(Ui().txtInput_2, QStringLiteral(" m "));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(Items(), (QStringList{"GRADE|Ninth|09|IX", "GRADE|Tenth|10|X", "RACE|Two or more|MULTI-1 x|m"}));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Data Translation Items List for Races"));
    EXPECT_EQ(ListColumn(0), QStringList{"Two or more"});
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(Ui().fraFrame_2->isEnabled());
}

TEST_F(CodeTranslationTest, TheChecksRefuseWithTheirMessagesAndDuplicatesAreAccepted)
{
    SeedTypesAndItems();
    const struct {
        const char* name;
        QString desc;
        QString solvan;
        QString import;
        QString message;
        // Index into the boxes array of the input expected to have focus after the refusal.
        int focused;
    } cases[] = {
        {"all empty", "", "", "", "Please Enter Data Translation Item Description.", 0},
        {"blank description", "  ", "10", "X", "Please Enter Data Translation Item Description.", 0},
        {"blank Solvan id", "Tenth", "   ", "X", "Please Enter MorvikVosk Value.", 1},
        {"blank import id", "Tenth", "10", " ", "Please Enter Import Data Value.", 2},
    };
    Open();
    QLineEdit* const boxes[] = {Ui().txtInput_0, Ui().txtInput_1, Ui().txtInput_2};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Command("AddNewRecord");
        Ui().txtInput_0->setText(c.desc);
        Ui().txtInput_1->setText(c.solvan);
        Ui().txtInput_2->setText(c.import);
        ExpectSaveRefused(QStringLiteral("Missing Data"), c.message, boxes[c.focused]);
        // Cancelling returns to browse, so the next case can start with AddNewRecord.
        CancelConfirmed();
    }
    // None of the refused saves stored an item.
    EXPECT_EQ(Items().size(), 2);

    // The same import and Solvan values again: no uniqueness is asked for.
    Command("AddNewRecord");
    Ui().txtInput_0->setText(QStringLiteral("Tenth again"));
    Ui().txtInput_1->setText(QStringLiteral("10"));
    Ui().txtInput_2->setText(QStringLiteral("X"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(ListColumn(0), (QStringList{"Ninth", "Tenth", "Tenth again"}));
}

TEST_F(CodeTranslationTest, DeleteListsTheThreeColumnsAndDeletesOnYes)
{
    SeedTypesAndItems();
    Open();
    // Checks the question's title and the three column lines for the selected item, Ninth. The
    // item count below shows nothing was deleted yet.
    ExpectDeleteAsked(QStringLiteral("Delete Data Translation Item"),
                      {QStringLiteral("Translation Item Description: Ninth"), QStringLiteral("MorvikVosk Value: 09"),
                       QStringLiteral("Import Data Value: IX")});
    EXPECT_EQ(Items().size(), 2);
    // The queued Yes answers the next delete question.
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    // Ninth is gone and only Tenth remains under GRADE.
    EXPECT_EQ(Items(), QStringList{"GRADE|Tenth|10|X"});
    EXPECT_EQ(ListColumn(0), QStringList{"Tenth"});
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Data Translation Items List for Grades"));
    // Esc in browsing does nothing: Cancel is off.
    QTest::keyClick(Ui().lvwView, Qt::Key_Escape);
    EXPECT_EQ(scripted.boxes().size(), 1u) << "the delete question only";
    EXPECT_TRUE(Browsing());
}

// On an empty staging database the tree holds a single placeholder node, the frame title has no
// type name, and New, Edit and Delete are all off.
TEST_F(CodeTranslationTest, WithoutCodeTypesNoItemIsAdded)
{
    Open();
    ASSERT_EQ(Ui().tvwList->topLevelItemCount(), 1);
    EXPECT_EQ(Ui().tvwList->topLevelItem(0)->text(0), QStringLiteral("<No Code Types Found>"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Data Translation Items List"));
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuDelete);
    // The form forwards New without its flag; the editor itself refuses an item without a type.
    Command("AddNewRecord");
    // The editor stays in browse mode with the inputs disabled, and no item is stored.
    EXPECT_TRUE(gblnBrowseMode);
    EXPECT_FALSE(Ui().txtInput_0->isEnabled());
    EXPECT_TRUE(Items().isEmpty());
}

}  // namespace
}  // namespace stagingtest
