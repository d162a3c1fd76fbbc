// The staging field editor on the shipped link database: the tree of staging tables and the
// list of the chosen table's fields, the defaults on leaving the import name, the checks of the
// Solvan Name, the order numbers of new fields, and the tree while a field is edited.
#include "staging/CSLinkField.h"
#include "staging/frmSLinkField.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"
#include "platform/ui/widgets/OleColor.h"
#include "framework/editors/ItemKey.h"

#include <QApplication>
#include <QTest>

namespace stagingtest {
namespace {

using ui::MsgBoxResult;

// The tests write table and field definitions straight into the link database.
constexpr auto kLink = mdlMainFunc::DataLocation::LinkDatabase;
const QString kLookupsId = QStringLiteral("00000000-0000-4000-8000-000000000001");
// Longer than the 16-digit keys: record ids are never cut out of item keys by position.
const QString kStudentId = QStringLiteral("12345678901234567");
const QString kCourseId = QStringLiteral("CRS-0001");
// Choosing "Character" in the data type combo stores this value, as the save test expects.
const QString kCharacter = QStringLiteral("4049000000040001");

// Runs the field editor over the shipped link database. The helpers seed tables and fields
// directly and read impfield back in a fixed order for comparison.
class SLinkFieldTest : public EditorTest<staging::frmSLinkField> {
protected:
    // Adds two tables after the shipped LOOKUPS (order 1): Students (order 2.5) with two fields
    // and Courses (order 0) without any.
    void SeedTables() const
    {
        Table(kStudentId, QStringLiteral("Students"), QStringLiteral("2.5"));
        Table(kCourseId, QStringLiteral("Courses"), QStringLiteral("0"));
        // The fields are inserted with order 2 before order 1, so the list must sort by iorder,
        // not by insertion.
        Field(QStringLiteral("S-2"), kStudentId, 2, QStringLiteral("LAST"), QStringLiteral("E_LAST"));
        Field(QStringLiteral("S-1"), kStudentId, 1, QStringLiteral("FIRST"), QStringLiteral("E_FIRST"));
    }
    void Table(const QString& id, const QString& desc, const QString& order) const
    {
        // tname is the description upper-cased. iorder is spliced in unquoted, so a fractional
        // order such as 2.5 reaches the column as a number.
        Execute(kLink, QStringLiteral("INSERT INTO imptable (itableid, tname, tdesc, iorder, notes) "
                                      "VALUES ('%1', '%2', '%3', %4, '')")
                           .arg(id, desc.toUpper(), desc, order));
    }
    void Field(const QString& id, const QString& tableId, int order, const QString& fname, const QString& ename) const
    {
        // Each arg call fills the lowest markers still left: id and tableId take %1 and %2, order
        // takes %3, and the two names take %4 and %5.
        Execute(kLink, QStringLiteral("INSERT INTO impfield (ifieldid, itableid, iorder, fname, ename, notes) "
                                      "VALUES ('%1', '%2', %3, '%4', '%5', '')")
                           .arg(id, tableId)
                           .arg(order)
                           .arg(fname, ename));
    }
    QStringList Fields(const QString& tableId) const
    {
        // Each row reads iorder|fname|ename|if_length|if_dtype|edesc, with empty columns left
        // empty. A seeded field, for example, reads "1|FIRST|E_FIRST|||".
        return Rows(kLink, QStringLiteral("SELECT iorder, fname, ename, if_length, if_dtype, edesc FROM impfield "
                                          "WHERE itableid = '%1' ORDER BY iorder, fname")
                               .arg(tableId));
    }
    QTreeWidget& Tree() const { return *Ui().tvwList; }
    // This is the table id the controller holds as chosen. After a field node is picked it can
    // differ from the tree's current item.
    QString SelectedTable() const { return static_cast<staging::CSLinkField*>(form->Controller())->SelectedTable(); }
    QStringList NodeTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tree().topLevelItemCount(); ++i)
            texts << Tree().topLevelItem(i)->text(0);
        return texts;
    }
    // Clicks a table node as the user does.
    void Choose(int table) const
    {
        // Clicking the centre of the node's rectangle goes through the tree's mouse handling, as a
        // user's click would.
        QTreeWidgetItem* const node = Tree().topLevelItem(table);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, Tree().visualItemRect(node).center());
    }
    void Cancel()
    {
        // Yes is queued for any question that cancelling asks, and the recorded boxes are cleared
        // so the next check starts empty.
        scripted.queueAnswer(MsgBoxResult::Yes);
        Command("CancelChanges");
        scripted.clear();
    }
    // Starts an add with the names typed and the focus moved on.
    void Add(const QString& importName, const QString& solvanName = {})
    {
        // The import name is typed as key events; the Solvan name is set directly without them.
        Command("AddNewRecord");
        QTest::keyClicks(Ui().txtInput_0, importName);
        Ui().txtInput_1->setText(solvanName);
    }
};

TEST_F(SLinkFieldTest, LoadsTheTablesInOrderAndListsTheFirstTablesFieldsNumbered)
{
    SeedTables();
    Open();
    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Solvan Data File - Element Definition"));
    EXPECT_EQ(NodeTexts(), (QStringList{"Courses [#]", "Lookups File [#1]", "Students [#3]"}))
        << "ordered by iorder; 0 shows no number, 2.5 rounds to 3";
    // A table node's key is T plus the record id, and ItemRecordKey returns the whole 17-character
    // id.
    EXPECT_EQ(framework::ItemKey(*Tree().topLevelItem(2)), QStringLiteral("T") + kStudentId);
    EXPECT_EQ(framework::ItemRecordKey(*Tree().topLevelItem(2)), kStudentId);
    // Courses comes first and has no fields.
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(0));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Element List for Courses [#]"));
    EXPECT_EQ(form->ListView()->topLevelItemCount(), 0);
    // With no fields listed, only New is offered.
    EXPECT_TRUE(gblnMenuNew && !gblnMenuEdit && !gblnMenuDelete);
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Element"));
    EXPECT_EQ(Ui().fraFrame_2->title(), QStringLiteral("Solvan Data Files List"));
    // The detail entries stay disabled until an add or edit starts.
    EXPECT_FALSE(Ui().txtInput_0->isEnabled());

    Choose(2);
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Element List for Students [#3]"));
    // Positions are counted from 1 and padded to two digits.
    EXPECT_EQ(ListColumn(0), (QStringList{"01", "02"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"FIRST", "LAST"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"E_FIRST", "E_LAST"}));
    const QTreeWidgetItem* const first = form->ListView()->topLevelItem(0);
    // A field's list key is Z plus its field id. Both values are trimmed so that padding does not
    // affect the comparison.
    EXPECT_EQ(framework::ItemKey(*first).trimmed(), QStringLiteral("ZS-1"));
    EXPECT_EQ(framework::ItemRecordKey(*first).trimmed(), QStringLiteral("S-1"));
    // Choosing a table selects the first field in its list.
    EXPECT_EQ(form->ListView()->currentItem(), first);
    EXPECT_TRUE(gblnMenuNew && gblnMenuEdit && gblnMenuDelete);
    // The table already chosen keeps its list as it is.
    form->ListView()->setCurrentItem(form->ListView()->topLevelItem(1));
    Choose(2);
    EXPECT_EQ(form->ListView()->currentItem(), form->ListView()->topLevelItem(1));

    // The shipped LOOKUPS fields are listed in their stored order.
    Choose(1);
    EXPECT_EQ(ListColumn(1), (QStringList{"TYPE", "CODE", "LABEL", "STATECODE", "SEQUENCE"}));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Element List for Lookups File [#1]"));
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(SLinkFieldTest, NumbersMoreThanNinetyNineFieldsOnWithThreeDigits)
{
    Table(kStudentId, QStringLiteral("Students"), QStringLiteral("0"));
    // This makes ids F-001 to F-101, with orders 1 to 101.
    for (int i = 1; i <= 101; ++i)
        Field(QStringLiteral("F-%1").arg(i, 3, 10, QLatin1Char('0')), kStudentId, i, QStringLiteral("F%1").arg(i),
              QStringLiteral("E%1").arg(i));
    Open();
    ASSERT_EQ(form->ListView()->topLevelItemCount(), 101);
    const QStringList numbers = ListColumn(0);
    EXPECT_EQ(numbers.mid(0, 2), (QStringList{"01", "02"}));
    // Below 100 the number is padded to two digits; from 100 on it is as wide as it needs to be.
    EXPECT_EQ(numbers.mid(98), (QStringList{"99", "100", "101"}));
}

TEST_F(SLinkFieldTest, WithoutTablesTheTreeSaysSoTheListShowsEveryFieldAndNothingCanBeAdded)
{
    // Every table definition goes, but impfield is kept, so the shipped LOOKUPS fields remain.
    Execute(kLink, QStringLiteral("DELETE FROM imptable"));
    Open();
    ASSERT_EQ(Tree().topLevelItemCount(), 1);
    EXPECT_EQ(Tree().topLevelItem(0)->text(0), QStringLiteral("<No Solvan Data Files Found>"));
    // The placeholder node's key is N.
    EXPECT_EQ(framework::ItemKey(*Tree().topLevelItem(0)), QStringLiteral("N"));
    EXPECT_EQ(form->ListView()->topLevelItemCount(), 5) << "the shipped LOOKUPS fields, unfiltered";
    for (const QWidget* frame : {Ui().fraFrame_0, Ui().fraFrame_1, Ui().fraFrame_2})
        EXPECT_FALSE(frame->isEnabled()) << frame->objectName().toStdString();
    // Without a table to put a field under, New is not offered.
    EXPECT_FALSE(gblnMenuNew);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(SLinkFieldTest, LeavingTheImportNameFillsAnEmptySolvanNameAndTheDescription)
{
    struct Case {
        const char* name;
        QString importName;
        QString solvanName;
        QString description;
        QString solvanAfter;
        QString descriptionAfter;
    };
    // For example, "Birth Date" gives Solvan name "e_Birth Date": the prefix is lower case and the
    // typed text is kept with its space. The description is replaced by the import name plus "
    // Field".
    const Case cases[] = {
        {"empty Solvan Name: both filled, the Description replaced", "Birth Date", "", "typed", "e_Birth Date",
         "Birth Date Field"},
        {"Solvan Name present: nothing changes", "Birth", "E_DOB", "typed", "E_DOB", "typed"},
        {"Import Name empty: nothing changes", "", "", "typed", "", "typed"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command("AddNewRecord");
        EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_0);
        Ui().txtInput_1->setText(c.solvanName);
        Ui().txtInput_2->setPlainText(c.description);
        // The names are typed with key events, and Tab then moves the focus on, which runs the
        // leave handling.
        QTest::keyClicks(Ui().txtInput_0, c.importName);
        QTest::keyClick(Ui().txtInput_0, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Ui().txtInput_1) << "tab order: import name, Solvan name";
        EXPECT_EQ(Ui().txtInput_1->text(), c.solvanAfter);
        EXPECT_EQ(Ui().txtInput_2->toPlainText(), c.descriptionAfter);
        // Cancelling returns the form to browsing so the next case starts a fresh add.
        Cancel();
    }
}

TEST_F(SLinkFieldTest, SavesANewFieldUnderTheChosenTableWithItsNamesUpperCased)
{
    SeedTables();
    Open();
    Choose(2);
    Command("AddNewRecord");
    EXPECT_EQ(Ui().fraFrame_1->title(), QStringLiteral("Selected Element")) << "the detail frame keeps its caption";
    // The name is typed in mixed case; the expectation shows it saved upper-cased, with the E_
    // prefix added.
    QTest::keyClicks(Ui().txtInput_0, QStringLiteral("Birth_Date"));
    Ui().txtLength->setFocus();
    // "1x" is typed into the length box, and the expectation stores 0 for it.
    QTest::keyClicks(Ui().txtLength, QStringLiteral("1x"));
    Ui().cboDataType->setCurrentIndex(Ui().cboDataType->findText(QStringLiteral("Character")));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(Browsing());
    EXPECT_EQ(Fields(kStudentId), (QStringList{"1|FIRST|E_FIRST|||", "2|LAST|E_LAST|||",
                                               "3|BIRTH_DATE|E_BIRTH_DATE|0|" + kCharacter + "|Birth_Date Field"}))
        << "names upper-cased; a length that is no number is 0";
    // The same table stays chosen; the list is refilled with its first item selected.
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(2));
    EXPECT_EQ(ListColumn(1), (QStringList{"FIRST", "LAST", "BIRTH_DATE"}));
    EXPECT_EQ(form->ListView()->currentItem(), form->ListView()->topLevelItem(0));
    const QStringList ids = Rows(kLink, QStringLiteral("SELECT ifieldid FROM impfield WHERE fname = 'BIRTH_DATE'"));
    ASSERT_EQ(ids.size(), 1);
    // Only the length of the generated id is checked, not its content.
    EXPECT_EQ(ids[0].size(), 36) << "a sequential id";
}

TEST_F(SLinkFieldTest, TheSolvanNameMustBeAColumnNameNotYetUsedInItsTable)
{
    SeedTables();
    Open();
    Choose(2);
    const QString invalid = QStringLiteral("Invalid data");
    struct Case {
        const char* name;
        QString importName;
        QString solvanName;
        QString title;
        QString message;
        QWidget* focus;
    };
    // The checks come in a fixed order. With both names blank, only the import name's message
    // appears. In every case the focus goes to the entry at fault.
    const Case cases[] = {
        {"both blank", "  ", "", "Missing Data", "Import Name cannot be blank.", Ui().txtInput_0},
        {"Solvan Name blank", "X", "  ", "Missing Data", "Solvan Name cannot be blank.", Ui().txtInput_1},
        {"blank inside", "X", "E X", invalid,
         "Please enter a Solvan Name of letters, digits and underscores, starting with a letter.", Ui().txtInput_1},
        {"starts with a digit", "X", "1X", invalid,
         "Please enter a Solvan Name of letters, digits and underscores, starting with a letter.", Ui().txtInput_1},
        {"quote", "X", "E'X", invalid,
         "Please enter a Solvan Name of letters, digits and underscores, starting with a letter.", Ui().txtInput_1},
        {"the key column", "X", "refid", invalid,
         "REFID is the key column of every Solvan Data File. Please enter another Solvan Name.", Ui().txtInput_1},
        {"taken in the table, any case", "X", "e_last", invalid,
         "Solvan Name E_LAST is already used by another element of this Solvan Data File. "
         "Please enter another Solvan Name.",
         Ui().txtInput_1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Command("AddNewRecord");
        Ui().txtInput_1->setText(c.solvanName);
        Ui().txtInput_0->setText(c.importName);
        Command("SaveRecord");
        ExpectBox(c.title, c.message);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_TRUE(Editing()) << "the entries stay";
        // Each refused case is discarded before the next, so none of them is saved.
        Cancel();
    }
    // Nothing was added to Students.
    EXPECT_EQ(Fields(kStudentId).size(), 2);

    // A name another table uses is fine, and so is a field keeping its own name.
    Command("AddNewRecord");
    // E_TYPE belongs to another table, not Students, so it is accepted here.
    Ui().txtInput_0->setText(QStringLiteral("Type"));
    Ui().txtInput_1->setText(QStringLiteral("E_TYPE"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // The save refilled the list with its first item selected, so Edit opens FIRST.
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Ui().txtInput_1->text(), QStringLiteral("E_FIRST"));
    // A field's own name in lower case does not count as clashing with itself.
    Ui().txtInput_1->setText(QStringLiteral("e_first"));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    // The add saved one field; the edit changed none.
    EXPECT_EQ(Fields(kStudentId).size(), 3);
    EXPECT_TRUE(trap.failures().empty());
}

TEST_F(SLinkFieldTest, ANewFieldIsNumberedAfterTheHighestOfItsTable)
{
    SeedTables();
    Open();
    Choose(0);
    Add(QStringLiteral("Title"), QStringLiteral("E_TITLE"));
    Command("SaveRecord");
    EXPECT_EQ(Fields(kCourseId), (QStringList{"1|TITLE|E_TITLE|0||"})) << "the first field of a table is 1";
    Choose(2);
    Add(QStringLiteral("Age"), QStringLiteral("E_AGE"));
    Command("SaveRecord");
    // Delete the second of the three: the next field takes 4, not the 3 that AGE holds.
    form->ListView()->setCurrentItem(form->ListView()->topLevelItem(1));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].title, QStringLiteral("Delete Element"));
    // The question names the field about to be deleted.
    EXPECT_TRUE(scripted.boxes()[0].prompt.contains(QStringLiteral("LAST")));
    scripted.clear();
    // After the delete, the list closes up to two numbered positions.
    EXPECT_EQ(ListColumn(0), (QStringList{"01", "02"}));
    Add(QStringLiteral("Grade"), QStringLiteral("E_GRADE"));
    Command("SaveRecord");
    // Order numbers are not closed up after a delete: FIRST keeps 1 and AGE keeps 3.
    EXPECT_EQ(Fields(kStudentId), (QStringList{"1|FIRST|E_FIRST|||", "3|AGE|E_AGE|0||", "4|GRADE|E_GRADE|0||"}));
    EXPECT_EQ(ListColumn(0), (QStringList{"01", "02", "03"})) << "the list counts its items, not the order numbers";
}

TEST_F(SLinkFieldTest, EditingShowsTheStoredFieldAndKeepsItsTableAndOrder)
{
    SeedTables();
    // LAST gets a stored length, type and description, to check that each one loads into the
    // editor.
    Execute(kLink, QStringLiteral("UPDATE impfield SET if_length = 30, if_dtype = '%1', edesc = 'Last name' "
                                  "WHERE ifieldid = 'S-2'")
                       .arg(kCharacter));
    Open();
    Choose(2);
    form->ListView()->setCurrentItem(form->ListView()->topLevelItem(1));
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("LAST"));
    EXPECT_EQ(Ui().txtInput_1->text(), QStringLiteral("E_LAST"));
    EXPECT_EQ(Ui().txtLength->text(), QStringLiteral("30"));
    EXPECT_EQ(Ui().cboDataType->currentText(), QStringLiteral("Character"));
    EXPECT_EQ(Ui().txtInput_2->toPlainText(), QStringLiteral("Last name"));
    // Text longer than the limit is cut on entry, not at save time.
    Ui().txtInput_2->setPlainText(QString(300, u'x'));
    EXPECT_EQ(Ui().txtInput_2->toPlainText().size(), 254) << "the Description box holds 254 characters";
    // An emoji is one character of the 254, and is never cut in two.
    const QString emoji = QStringLiteral("\U0001F600");
    Ui().txtInput_2->setPlainText(QString(253, u'x') + emoji);
    EXPECT_EQ(Ui().txtInput_2->toPlainText(), QString(253, u'x') + emoji);
    // The text is 252 x characters and three emoji. Each emoji counts as one, so the box keeps 252
    // + 2 = 254 and drops the third whole.
    Ui().txtInput_2->setPlainText(QString(252, u'x') + emoji + emoji + emoji);
    EXPECT_EQ(Ui().txtInput_2->toPlainText(), QString(252, u'x') + emoji + emoji);
    // The box is set back to 300 x characters, which the save stores as 254.
    Ui().txtInput_2->setPlainText(QString(300, u'x'));
    Ui().cboDataType->setCurrentIndex(0);
    Command("SaveRecord");
    EXPECT_EQ(Fields(kStudentId), (QStringList{"1|FIRST|E_FIRST|||", "2|LAST|E_LAST|30||" + QString(254, u'x')}))
        << "the empty first line stores an empty data type";
}

TEST_F(SLinkFieldTest, TheTreeWaitsWhileAFieldIsEditedSoNoEntriesAreDropped)
{
    SeedTables();
    Open();
    Choose(2);
    EXPECT_TRUE(Tree().isEnabled());
    Add(QStringLiteral("Age"), QStringLiteral("E_AGE"));
    // Starting an add disables the tree and both of its controls.
    EXPECT_FALSE(Tree().isEnabled());
    EXPECT_FALSE(Ui().chkDetails->isEnabled());
    EXPECT_FALSE(Ui().cmdExpColl->isEnabled());
    // A click on another table does nothing while editing: the current node and the typed entries
    // stay.
    Choose(0);
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(2));
    EXPECT_TRUE(Editing());
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Age"));
    // A refused save keeps it waiting; a cancel frees it.
    Ui().txtInput_1->setText(QStringLiteral("E_FIRST"));
    // E_FIRST is already taken in Students, so the save is refused.
    Command("SaveRecord");
    scripted.clear();
    EXPECT_FALSE(Tree().isEnabled());
    Cancel();
    // Cancelling ends the edit and frees the tree and its controls.
    EXPECT_TRUE(Tree().isEnabled());
    EXPECT_TRUE(Ui().chkDetails->isEnabled());
    Choose(0);
    // The tree answers clicks again, and the chosen table changes.
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Element List for Courses [#]"));
}

TEST_F(SLinkFieldTest, DetailsShowsTheFieldsUnderTheirTablesAndAFieldNodeChoosesItsTable)
{
    SeedTables();
    Open();
    Choose(2);
    // Details adds each table's fields as child nodes.
    QTest::mouseClick(Ui().chkDetails, Qt::LeftButton);
    ASSERT_TRUE(Ui().chkDetails->isChecked());
    QTreeWidgetItem* const students = Tree().topLevelItem(2);
    ASSERT_EQ(students->childCount(), 2);
    EXPECT_EQ(students->child(0)->text(0), QStringLiteral("FIRST"));
    EXPECT_EQ(students->child(1)->text(0), QStringLiteral("LAST"));
    // A field node's key is C plus its field id.
    EXPECT_EQ(framework::ItemKey(*students->child(1)), QStringLiteral("CS-2"));
    // LOOKUPS carries its five shipped fields as children.
    EXPECT_EQ(Tree().topLevelItem(1)->childCount(), 5);
    EXPECT_EQ(Tree().currentItem(), students) << "the chosen table stays chosen";
    EXPECT_FALSE(students->isExpanded()) << "collapsed until expanded";

    // Expanding and collapsing, turn about; the button tells what it offers next.
    QTest::mouseClick(Ui().cmdExpColl, Qt::LeftButton);
    EXPECT_TRUE(students->isExpanded());
    // The tag and tooltip name what the next click will do.
    EXPECT_EQ(Ui().cmdExpColl->property("tag").toString(), QStringLiteral("Collapse List"));
    EXPECT_EQ(Ui().cmdExpColl->toolTip(), QStringLiteral("Collapse List"));

    // A field node chooses its table: the list stays as it is.
    form->ListView()->setCurrentItem(form->ListView()->topLevelItem(1));
    Tree().setFocus();
    // Making a field node current in the focused tree chooses its table without refilling the
    // list.
    Tree().setCurrentItem(students->child(1));
    EXPECT_EQ(SelectedTable(), kStudentId);
    EXPECT_EQ(form->ListView()->currentItem(), form->ListView()->topLevelItem(1));
    EXPECT_EQ(students->background(0).color(), QColor(Qt::white)) << "white while the tree has the focus";
    EXPECT_NE(Tree().palette().color(QPalette::Highlight), ui::toQColor(glngSelectedNodeBackColor));
    // Leaving the tree hands the selection to the table node, in the selection colours: the
    // node's own and the view's highlight it is drawn in while chosen.
    form->ListView()->setFocus();
    EXPECT_EQ(Tree().currentItem(), students);
    EXPECT_EQ(students->background(0).color(), ui::toQColor(glngSelectedNodeBackColor));
    EXPECT_EQ(students->foreground(0).color(), QColor(Qt::white));
    EXPECT_EQ(Tree().palette().color(QPalette::Highlight), ui::toQColor(glngSelectedNodeBackColor));
    EXPECT_EQ(Tree().palette().color(QPalette::HighlightedText), QColor(Qt::white));

    QTest::mouseClick(Ui().cmdExpColl, Qt::LeftButton);
    // The second click collapses the node, and the tag switches back.
    EXPECT_FALSE(students->isExpanded());
    EXPECT_EQ(Ui().cmdExpColl->property("tag").toString(), QStringLiteral("Expand List"));
    QTest::mouseClick(Ui().chkDetails, Qt::LeftButton);
    // Unchecking Details removes the field nodes, and Students stays current.
    EXPECT_EQ(Tree().topLevelItem(2)->childCount(), 0);
    EXPECT_EQ(Tree().currentItem(), Tree().topLevelItem(2));
    EXPECT_TRUE(trap.failures().empty());
}

}  // namespace
}  // namespace stagingtest
