// The code editor on the staging database with its lookups table: the code type tree and the
// list of the chosen type's codes, the checks and the duplicate test, the save, the delete and
// the tree while a code is edited.
#include "staging/frmTarnCodes.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/state/ControlStateEngine.h"
#include "framework/values/Globals.h"
#include "tests/support/HostileValues.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QTest>

namespace stagingtest {
namespace {

// A fixture for the codes editor. Each test seeds the lookups table through these helpers, opens
// the form and then checks three things: the tree of types, the list of the chosen type's codes
// and the rows read back from the database.
class TarnCodesTest : public EditorTest<staging::frmTarnCodes> {
protected:
    // The constructor runs before every test body, so each test starts with an empty lookups
    // table. The form's code column is C(150), wider than the 100 characters the code box accepts.
    TarnCodesTest()
    {
        // As database maintenance makes it from the shipped LOOKUPS definition.
        Execute(kStaging, QStringLiteral("CREATE TABLE lookups (REFID C(38) NOT NULL PRIMARY KEY, E_TYPE C(20), "
                                         "E_CODE C(150), E_LABEL C(254), E_STATECODE C(10), E_SEQUENCE I)"));
    }
    void SeedCode(const QString& id, const QString& type, const QString& code, const QString& label) const
    {
        // Only the code has its quotes doubled, so O'NEIL becomes the literal 'O''NEIL'. The id,
        // type and label go into the statement unescaped. Every seeded code gets an empty state id
        // and sequence 0, which is why read-back rows end in "||0".
        Execute(kStaging, QStringLiteral("INSERT INTO lookups (refid, e_type, e_code, e_label, e_statecode, e_sequence) "
                                         "VALUES ('%1', '%2', '%3', '%4', '', 0)")
                              .arg(id, type, QString(code).replace(u'\'', QStringLiteral("''")), label));
    }
    // Grades (GRADE: 09, 10) and States (STATE: MA), and Years without codes.
    void SeedTypesAndCodes() const
    {
        // The types are seeded out of description order on purpose. R-1 STATE and R-2 GRADE in
        // refid order would put States first, yet the tree shows Grades, Years, States sorted by
        // description.
        SeedType(QStringLiteral("R-1"), QStringLiteral("STATE"), QStringLiteral("States"));
        SeedType(QStringLiteral("R-2"), QStringLiteral("GRADE"), QStringLiteral("Grades"));
        SeedType(QStringLiteral("R-3"), QStringLiteral("YEAR"), QStringLiteral("Years"));
        // Code 10 is inserted before 09. The list's 09, 10 order therefore comes from the code,
        // not from insertion order.
        SeedCode(QStringLiteral("C-2"), QStringLiteral("GRADE"), QStringLiteral("10"), QStringLiteral("Tenth"));
        SeedCode(QStringLiteral("C-1"), QStringLiteral("GRADE"), QStringLiteral("09"), QStringLiteral("Ninth"));
        SeedCode(QStringLiteral("C-3"), QStringLiteral("STATE"), QStringLiteral("MA"), QStringLiteral("Massachusetts"));
    }
    QStringList Codes() const
    {
        // Rows joins each row's columns with '|', as in "YEAR|2024|School year|24|-12". Ordering
        // by type and then code keeps whole-list comparisons stable.
        return Rows(kStaging, QStringLiteral("SELECT e_type, e_code, e_label, e_statecode, e_sequence FROM lookups "
                                             "ORDER BY e_type, e_code"));
    }
    QStringList TreeTexts() const
    {
        // Only two levels are walked: the type nodes and their code children. Children are marked
        // by a two-space indent, so a flat list can show where Details adds codes.
        QStringList texts;
        for (int i = 0; i < Ui().tvwList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = Ui().tvwList->topLevelItem(i);
            texts << node->text(0);
            for (int c = 0; c < node->childCount(); ++c)
                texts << QStringLiteral("  ") + node->child(c)->text(0);
        }
        return texts;
    }
    void Click(QTreeWidgetItem* node) const { ClickNode(*Ui().tvwList, node); }
    QTreeWidgetItem* TypeNode(int index) const { return Ui().tvwList->topLevelItem(index); }
    // Add leaves the form in add mode with unsaved entries. The caller must then save, or discard
    // with CancelConfirmed before the next Add.
    void Add(const QString& code, const QString& label)
    {
        Command("AddNewRecord");
        Ui().txtInput_0->setText(code);
        Ui().txtInput_1->setText(label);
    }
};

TEST_F(TarnCodesTest, LoadChoosesTheFirstTypeByDescriptionAndListsItsCodes)
{
    SeedTypesAndCodes();
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Solvan Data Specifications - Codes"));
    EXPECT_EQ(TreeTexts(), (QStringList{"Grades", "States", "Years"}));
    // Loading chooses the first type node, Grades, and makes its first code, 09, the current row.
    EXPECT_EQ(Ui().tvwList->currentItem(), TypeNode(0));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for Grades"));
    EXPECT_EQ(ListColumn(0), (QStringList{"09", "10"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"Ninth", "Tenth"}));
    // Column 3 is the sequence, which is 0 for every seeded code.
    EXPECT_EQ(ListColumn(3), (QStringList{"0", "0"}));
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0));
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Code"));
    EXPECT_TRUE(Browsing());
    // These global flags carry the form's menu state. Edit and Delete are offered only while the
    // chosen type has codes.
    EXPECT_TRUE(gblnMenuEdit && gblnMenuDelete);

    // Another type; a type without codes: New only; the chosen type again: nothing changes.
    Click(TypeNode(1));
    EXPECT_EQ(ListColumn(0), QStringList{"MA"});
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for States"));
    Click(TypeNode(2));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_TRUE(gblnMenuNew);
    EXPECT_FALSE(gblnMenuEdit || gblnMenuDelete);
    // Clicking Grades again after moving to row 1 must not rebuild the list. If it did, the
    // current row would jump back to 09.
    Click(TypeNode(0));
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Click(TypeNode(0));
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(1)) << "the list is kept";
    // The fixture's trap recorded no failure during any of these clicks.
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(TarnCodesTest, DetailsShowEachTypesCodesAndACodeNodeChoosesItsType)
{
    SeedTypesAndCodes();
    Open();
    Click(TypeNode(1));
    // With Details on, each type node gets its codes as children, labelled by description (Ninth,
    // Tenth) rather than by code.
    Ui().chkDetails->click();
    EXPECT_EQ(TreeTexts(), (QStringList{"Grades", "  Ninth", "  Tenth", "States", "  Massachusetts", "Years"}));
    EXPECT_EQ(Ui().tvwList->currentItem(), TypeNode(1)) << "the chosen type stays chosen";
    EXPECT_EQ(ListColumn(0), QStringList{"MA"});

    Ui().cmdExpColl->click();
    // The tooltip names the action the next click will take. It reads Collapse once the list is
    // expanded, and Expand again at 120.
    EXPECT_EQ(Ui().cmdExpColl->toolTip(), QStringLiteral("Collapse List"));
    EXPECT_TRUE(TypeNode(0)->isExpanded());
    // Clicking the child Tenth chooses its parent type, Grades. The list's current row is still
    // the first code, 09, not the clicked one.
    Click(TypeNode(0)->child(1));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for Grades"));
    EXPECT_EQ(Ui().lvwView->currentItem(), Ui().lvwView->topLevelItem(0)) << "the first code, not the clicked one";
    // Leaving the tree hands the selection to the code's type.
    Ui().lvwView->setFocus();
    // Once focus leaves the tree, its current item moves from the code child up to that code's
    // type node.
    EXPECT_EQ(Ui().tvwList->currentItem(), TypeNode(0));
    Ui().cmdExpColl->click();
    EXPECT_EQ(Ui().cmdExpColl->toolTip(), QStringLiteral("Expand List"));
    EXPECT_FALSE(TypeNode(0)->isExpanded());

    Ui().chkDetails->click();
    EXPECT_EQ(TreeTexts(), (QStringList{"Grades", "States", "Years"}));
}

TEST_F(TarnCodesTest, WithoutCodeTypesTheTreeSaysSoAndNothingCanBeAdded)
{
    Open();
    // With no types seeded, the tree holds a single placeholder node. Clicking it chooses no type,
    // so the frame title has no type name.
    EXPECT_EQ(TreeTexts(), QStringList{"<No Code Types Found>"});
    Click(TypeNode(0));
    Ui().lvwView->setFocus();
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List"));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuDelete);
    // With no type chosen, AddNewRecord does nothing: the form stays in browse mode and no row is
    // inserted.
    Command("AddNewRecord");
    EXPECT_TRUE(gblnBrowseMode);
    EXPECT_TRUE(Rows(kStaging, QStringLiteral("SELECT refid FROM lookups")).isEmpty());
}

TEST_F(TarnCodesTest, AddingStoresTheCodeUnderTheChosenTypeTrimmed)
{
    SeedTypesAndCodes();
    Open();
    // Years is chosen, and it has no codes. The new code is therefore stored under YEAR.
    Click(TypeNode(2));
    Command("AddNewRecord");
    // The detail frame keeps its caption; the adding caption is only stored.
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Code"));
    // The add-mode caption is only stored, in slot 1 of the state engine. The visible frame title
    // stays Selected Code.
    EXPECT_EQ(framework::ControlStateEngine::StoredFrameCaption(1), QStringLiteral("Adding NEW Code"));
    // A new code's sequence starts at "0".
    EXPECT_EQ(Ui().txtInput_3->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
    // Leading and trailing blanks are typed into code, description and state id. The save trims
    // them, so " 2024 " is stored as 2024 and " 24 " as 24.
    QTest::keyClicks(Ui().txtInput_0, QStringLiteral(" 2024 "));
    QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
    QTest::keyClicks(Ui().txtInput_1, QStringLiteral(" School year "));
    QTest::keyClick(Ui().txtInput_1, Qt::Key_Tab);
    QTest::keyClicks(Ui().txtInput_2, QStringLiteral(" 24 "));
    QTest::keyClick(Ui().txtInput_2, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_3) << "tab order: code, description, state id, sequence";
    Ui().txtInput_3->selectAll();
    QTest::keyClicks(Ui().txtInput_3, QStringLiteral("-125"));
    // The sign counts toward the three-character limit, so typing -125 leaves -12.
    EXPECT_EQ(Ui().txtInput_3->text(), QStringLiteral("-12")) << "three characters at most";
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // filter matches substrings, so this picks out every row containing YEAR.
    EXPECT_EQ(Codes().filter(QStringLiteral("YEAR")), QStringList{"YEAR|2024|School year|24|-12"});
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for Years"));
    EXPECT_EQ(ListColumn(0), QStringList{"2024"});
    EXPECT_TRUE(Browsing());

    // A sequence that is no number is stored as 0.
    Add(QStringLiteral("2025"), QStringLiteral("Next year"));
    // The new add has cleared the state id left over from the last save. A sequence of "abc" is no
    // number and is saved as 0, giving "YEAR|2025|Next year||0".
    Ui().txtInput_3->setText(QStringLiteral("abc"));
    Command("SaveRecord");
    EXPECT_EQ(Codes().filter(QStringLiteral("2025")), QStringList{"YEAR|2025|Next year||0"});
}

TEST_F(TarnCodesTest, TheChecksRefuseWithTheirMessages)
{
    SeedTypesAndCodes();
    // A fourth code, O'NEIL, is seeded under GRADE. It lets the duplicate test meet a stored
    // quote.
    SeedCode(QStringLiteral("C-4"), QStringLiteral("GRADE"), QStringLiteral("O'NEIL"), QStringLiteral("Quoted"));
    const struct {
        const char* name;
        QString code;
        QString label;
        QString title;
        QString message;
        // This flag tells which box each refusal should leave focused: the description box for a
        // blank description, the code box in every other case.
        bool labelFocused;
    } cases[] = {
        {"blank code", "   ", "kept", "Missing Data", "Please Enter Code Id.", false},
        {"blank description", "11", "  ", "Missing Data", "Please Enter Description.", true},
        {"code of the type", "10", "kept", "Invalid data", "Code 10 already exists!", false},
        {"code of the type, with blanks around", "  09 ", "kept", "Invalid data", "Code 09 already exists!", false},
        {"code with a quote", "O'NEIL", "kept", "Invalid data", "Code O'NEIL already exists!", false},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Add(c.code, c.label);
        ExpectSaveRefused(c.title, c.message, c.labelFocused ? Ui().txtInput_1 : Ui().txtInput_0);
        // In add mode a duplicate code is wiped from the box. When editing (see 292) the stored
        // code is put back instead.
        if (c.title == QLatin1String("Invalid data")) {
            EXPECT_TRUE(Ui().txtInput_0->text().isEmpty()) << "an added duplicate is emptied";
        }
        // Each case discards its add, so no refused entry is carried into the next case.
        CancelConfirmed();
    }
    EXPECT_TRUE(trap.failures().empty());
    // Four rows: the three seeded codes plus O'NEIL. None of the refused adds stored a row.
    EXPECT_EQ(Codes().size(), 4);

    // The same code under another type, and a quote no row holds, are accepted.
    Add(QStringLiteral("MA"), QStringLiteral("Grade MA"));
    // MA is already used under STATE, but the duplicate test looks only within the chosen type,
    // Grades. O'BRIEN shares only its quote with a stored code.
    Command("SaveRecord");
    Add(QStringLiteral("O'BRIEN"), QStringLiteral("Quoted too"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(trap.failures().empty());
    // Six rows: the four before plus MA and O'BRIEN, both under GRADE.
    EXPECT_EQ(Codes().size(), 6);
}

// A code typed into the editor goes into the duplicate test's statement only as a literal:
// each hostile code is stored as typed, found again as a duplicate of itself and of nothing
// else. A NUL cannot travel in the statement: that save fails with its error, storing nothing.
TEST_F(TarnCodesTest, HostileCodesAreStoredAsTypedAndOnlyTheSameCodeIsADuplicate)
{
    SeedTypesAndCodes();
    Open();
    // Both sides are sorted before comparing. That makes each check independent of the order the
    // database returns hostile codes in.
    const auto sorted = [](QStringList rows) {
        rows.sort();
        return rows;
    };
    QStringList stored = Codes();
    for (const testsupport::HostileValue& hostile : testsupport::HostileValues()) {
        SCOPED_TRACE(hostile.name);
        // A value travels only if it holds no NUL character.
        const bool travels = !hostile.value.contains(QChar(u'\0'));
        // Failures are counted per iteration, so each save is judged only by the failures it adds
        // itself.
        const std::size_t failures = trap.failures().size();
        Add(hostile.value, QStringLiteral("label"));
        Command("SaveRecord");
        EXPECT_TRUE(scripted.boxes().empty());
        // A save records a trap failure exactly when the value holds a NUL. Either way, no message
        // box is shown.
        EXPECT_EQ(trap.failures().size() == failures, travels);
        if (!travels) {
            // The failed NUL save leaves the form in add mode. It is cancelled, and the stored
            // rows are unchanged.
            CancelConfirmed();
            EXPECT_EQ(sorted(Codes()), sorted(stored));
            continue;
        }
        // Under the type chosen when the editor opened, the first by description.
        stored << QStringLiteral("GRADE|") + hostile.value + QStringLiteral("|label||0");
        EXPECT_EQ(sorted(Codes()), sorted(stored));
        // Adding the same hostile code again must hit the duplicate refusal. The message quotes
        // the value exactly as typed.
        Add(hostile.value, QStringLiteral("again"));
        ExpectSaveRefused(QStringLiteral("Invalid data"),
                          QStringLiteral("Code ") + hostile.value + QStringLiteral(" already exists!"),
                          Ui().txtInput_0);
        CancelConfirmed();
    }
}

TEST_F(TarnCodesTest, TheBoxesStopAtTheirLimits)
{
    SeedTypesAndCodes();
    Open();
    Command("AddNewRecord");
    const struct {
        QLineEdit* box;
        int limit;
    } boxes[] = {{Ui().txtInput_0, 100}, {Ui().txtInput_1, 254}, {Ui().txtInput_2, 10}, {Ui().txtInput_3, 3}};
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.limit);
        b.box->clear();
        // Five characters more than each limit are typed, for example 105 sevens into the code
        // box, which keeps 100.
        QTest::keyClicks(b.box, QString(b.limit + 5, u'7'));
        EXPECT_EQ(b.box->text().size(), b.limit);
    }
    // The longest code the box takes fits its column and is stored whole.
    Command("SaveRecord");
    // Every box filled to its limit saves without a message or a failure. The 100-character code
    // lands in one row.
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(trap.failures().empty());
    EXPECT_EQ(Codes().filter(QString(100, u'7')).size(), 1);
}

TEST_F(TarnCodesTest, EditingKeepsItsOwnCodeAndRefusesAnotherOfTheType)
{
    SeedTypesAndCodes();
    Open();
    // Row 1 of the Grades list is code 10. Editing stores its code in the frame caption.
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Command("EditRecord");
    EXPECT_EQ(framework::ControlStateEngine::StoredFrameCaption(1), QStringLiteral("Selected Code - 10"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("10"));
    Ui().txtInput_1->setText(QStringLiteral("Grade ten"));
    // When only the description changes, the record's own code 10 is not treated as a duplicate of
    // itself.
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_EQ(Codes().filter(QStringLiteral("GRADE|10")), QStringList{"GRADE|10|Grade ten||0"});

    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    Command("EditRecord");
    // Changing 10 to 09 collides with another GRADE code. The refusal restores the stored code 10,
    // and neither row changes.
    Ui().txtInput_0->setText(QStringLiteral("09"));
    ExpectSaveRefused(QStringLiteral("Invalid data"), QStringLiteral("Code 09 already exists!"), Ui().txtInput_0);
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("10")) << "the stored code again";
    EXPECT_EQ(Codes().filter(QStringLiteral("GRADE")).size(), 2);
}

TEST_F(TarnCodesTest, TheTreeCannotChangeTheTypeWhileACodeIsEdited)
{
    SeedTypesAndCodes();
    Open();
    Command("AddNewRecord");
    // While a code is being added, the tree and fraFrame_2 are not both enabled.
    EXPECT_FALSE(Ui().tvwList->isEnabled() && Ui().fraFrame_2->isEnabled());
    // Clicking States during the add leaves Grades chosen and the form in edit mode. The saved
    // code therefore goes under GRADE.
    Click(TypeNode(1));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for Grades"));
    EXPECT_TRUE(Editing());
    Ui().txtInput_0->setText(QStringLiteral("11"));
    Ui().txtInput_1->setText(QStringLiteral("Eleventh"));
    Command("SaveRecord");
    EXPECT_EQ(Codes().filter(QStringLiteral("|11|")), QStringList{"GRADE|11|Eleventh||0"});
    // After the save, fraFrame_2 is enabled again and the tree can change the type.
    EXPECT_TRUE(Ui().fraFrame_2->isEnabled());
    Click(TypeNode(1));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for States"));
}

TEST_F(TarnCodesTest, DeleteNamesTheCodeAndDeletesItOnYes)
{
    SeedTypesAndCodes();
    Open();
    // The confirmation names the current row, 09 Ninth. Afterwards all three codes are still
    // stored.
    ExpectDeleteAsked(QStringLiteral("Delete Code"),
                      {QStringLiteral("Code Id: 09"), QStringLiteral("Description: Ninth")});
    EXPECT_EQ(Codes().size(), 3);

    // Choosing States and then Grades again makes 09 the current row once more. The Yes queued
    // before DeleteRecord then answers the confirmation and deletes it.
    Click(TypeNode(1));
    Click(TypeNode(0));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    EXPECT_EQ(Codes(), (QStringList{"GRADE|10|Tenth||0", "STATE|MA|Massachusetts||0"}));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Codes List for Grades")) << "the same type stays chosen";
    EXPECT_EQ(ListColumn(0), QStringList{"10"});
    EXPECT_TRUE(Browsing());
}

}  // namespace
}  // namespace stagingtest
