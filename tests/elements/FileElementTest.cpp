// The import element editor on the shipped link database with import files of its own: the
// tree of files and the numbered list of the chosen file's elements, the checks before a save,
// the order numbers of new elements and the renumbering after a delete, the proposals from the
// staging table's columns when a field is chosen, and the parent rule of the lookups file.
#include "elements/CFileElement.h"
#include "elements/frmFileElement.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"

#include <QApplication>

namespace stagingtest {
namespace {

// Longer than the 16-digit keys: record ids are never cut out of item keys by position.
const QString kLookupsFile = QStringLiteral("12345678901234567");
const QString kOtherFile = QStringLiteral("F2");
const QString kRequired = QStringLiteral("4049000000050001");

class FileElementTest : public EditorTest<elements::frmFileElement> {
protected:
    FileElementTest()
    {
        // The staging table of the lookups file, with two of its five staging fields.
        Execute(kStaging, QStringLiteral("CREATE TABLE LOOKUPS (E_TYPE C(20), E_CODE C(150), E_SEQUENCE I)"));
    }
    // Every step of the editor ran through: nothing reached the error trap.
    void TearDown() override
    {
        for (const auto& failure : trap.failures())
            ADD_FAILURE() << failure.procedure.toStdString() << ": " << failure.number;
    }
    void SeedFiles() const
    {
        File(kLookupsFile, QStringLiteral("LOOKUPS"), QStringLiteral("Lookups Import"), 1);
        File(kOtherFile, QStringLiteral("Lookups"), QStringLiteral("Other Import"), 2);
        // An export file is never offered here.
        File(QStringLiteral("X1"), QStringLiteral("LOOKUPS"), QStringLiteral("Lookups Export"), 0,
             QStringLiteral("4049114712207705"));
    }
    void File(const QString& id, const QString& table, const QString& desc, int order,
              const QString& direction = QStringLiteral("4049114733198533")) const
    {
        Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_order, dl_desc, dl_direct, "
                                      "dl_dbc, dl_object, dl_notes) VALUES ('%1', '%2', %3, '%4', '%5', 'TARN', "
                                      "'TABLE', '')")
                           .arg(id, table)
                           .arg(order)
                           .arg(desc, direction));
    }
    void Element(const QString& id, const QString& file, int order, const QString& desc,
                 const QString& field = QString()) const
    {
        Execute(kLink, QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_desc, de_length, "
                                      "de_usage, de_field, de_notes, tparent, tpfield, typeid) "
                                      "VALUES ('%1', '%2', %3, '%4', 20, '%5', '%6', '', '', '', '')")
                           .arg(id, file)
                           .arg(order)
                           .arg(desc, kRequired, field));
    }
    // Each element of a file as "order|description", in order.
    QStringList Elements(const QString& file) const
    {
        return Rows(kLink, QStringLiteral("SELECT de_order, de_desc FROM dlelement WHERE de_fileid = '%1' "
                                          "ORDER BY de_order")
                               .arg(file));
    }
    QStringList Saved(const QString& columns, const QString& desc) const
    {
        return Rows(kLink, QStringLiteral("SELECT %1 FROM dlelement WHERE de_desc = '%2'").arg(columns, desc));
    }
    elements::CFileElement& Controller() const { return *static_cast<elements::CFileElement*>(form->Controller()); }
    void ChooseFile(int node) const { Ui().tvwList->setCurrentItem(Ui().tvwList->topLevelItem(node)); }
    // A line chosen as the user chooses it.
    static void Choose(QComboBox& box, const QString& text)
    {
        const int line = box.findText(text);
        ASSERT_GE(line, 0) << text.toStdString();
        box.setCurrentIndex(line);
        emit box.activated(line);
    }
    static void Click(QCheckBox& box)
    {
        box.setChecked(!box.isChecked());
        emit box.clicked(box.isChecked());
    }
    void SaveDescribed(const QString& desc)
    {
        Ui().txtLength->setText(QStringLiteral("5"));
        Ui().txtInput_0->setText(desc);
        Command("SaveRecord");
        ASSERT_TRUE(scripted.boxes().empty()) << scripted.boxes()[0].prompt.toStdString();
    }
};

TEST_F(FileElementTest, TreeOffersImportFilesAndListNumbersElementsByPosition)
{
    SeedFiles();
    // Stored with a gap in their order: listed 001 to 003 all the same.
    Element(QStringLiteral("E9"), kLookupsFile, 9, QStringLiteral("Label"));
    Element(QStringLiteral("E1"), kLookupsFile, 1, QStringLiteral("Type"));
    Element(QStringLiteral("E5"), kLookupsFile, 5, QStringLiteral("Code"));
    Element(QStringLiteral("G1"), kOtherFile, 1, QStringLiteral("Other"));
    Open();

    QTreeWidget& tree = *Ui().tvwList;
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Lookups Import [#1]"));
    EXPECT_EQ(framework::ItemRecordKey(*tree.topLevelItem(0)), kLookupsFile);
    EXPECT_EQ(Controller().SelectedFile().table, QStringLiteral("LOOKUPS"));
    EXPECT_EQ(Ui().fraFrame_0->title(), QStringLiteral("Element List for Lookups Import [#1]"));
    EXPECT_EQ(ListColumn(0), (QStringList{"001", "002", "003"}));
    EXPECT_EQ(ListColumn(1), (QStringList{"Type", "Code", "Label"}));
    EXPECT_EQ(ListColumn(2), (QStringList{"20", "20", "20"}));
    EXPECT_EQ(ListColumn(3), (QStringList{"Required", "Required", "Required"}));
    EXPECT_TRUE(Browsing());
    EXPECT_TRUE(gblnMenuEdit && gblnMenuDelete);

    ChooseFile(1);
    EXPECT_EQ(ListColumn(1), QStringList{"Other"});
    EXPECT_EQ(Controller().SelectedFile().table, QStringLiteral("Lookups"));

    // Details puts each file's elements under it, in order; the chosen file stays chosen.
    Click(*Ui().chkDetails);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 3);
    EXPECT_EQ(tree.topLevelItem(0)->child(2)->text(0), QStringLiteral("Label"));
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(1));
}

TEST_F(FileElementTest, WithoutImportFilesNothingIsOffered)
{
    File(QStringLiteral("X1"), QStringLiteral("LOOKUPS"), QStringLiteral("Lookups Export"), 1,
         QStringLiteral("4049114712207705"));
    Element(QStringLiteral("X-1"), QStringLiteral("X1"), 1, QStringLiteral("Exported"));
    Open();

    ASSERT_EQ(Ui().tvwList->topLevelItemCount(), 1);
    EXPECT_EQ(Ui().tvwList->topLevelItem(0)->text(0), QStringLiteral("<No Import Files Found>"));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuDelete);
    for (const QWidget* frame : {Ui().fraFrame_0, Ui().fraFrame_1, Ui().fraFrame_2})
        EXPECT_FALSE(frame->isEnabled());
}

TEST_F(FileElementTest, SaveChecksLengthBeforeDescription)
{
    SeedFiles();
    Open();
    Command("AddNewRecord");
    ASSERT_TRUE(Editing());
    const QString length = QStringLiteral("Please Enter Field Length.");
    // No number, or 0; the description is empty too, but the length comes first.
    for (const char* typed : {"", "  ", "abc", "0", "0.00", "1 2"}) {
        SCOPED_TRACE(typed);
        Ui().txtLength->setText(QLatin1String(typed));
        ExpectSaveRefused(QStringLiteral("Missing Data"), length, Ui().txtLength);
    }
    Ui().txtLength->setText(QStringLiteral(" 12 "));
    Ui().txtInput_0->setText(QStringLiteral("   "));
    ExpectSaveRefused(QStringLiteral("Missing Data"), QStringLiteral("Please Field Description."), Ui().txtInput_0);

    Ui().txtInput_0->setText(QStringLiteral("  Name "));
    Command("SaveRecord");
    EXPECT_TRUE(scripted.boxes().empty());
    EXPECT_TRUE(Browsing());
    // A new element: a file, its table, the import format "As Is", the Solvan format "THESAME".
    EXPECT_EQ(
        Saved(QStringLiteral("de_length, de_fileid, de_table, de_format, de_soform, de_order"), QStringLiteral("Name")),
        QStringList{"12|" + kLookupsFile + "|LOOKUPS|4049161008182533|9049161008182533|1"});

    // Any other number is a length, stored as typed.
    for (const auto& [typed, stored] : {std::pair{"2.5", "2.5"}, {"-3", "-3"}, {"1e2", "100"}}) {
        SCOPED_TRACE(typed);
        Command("AddNewRecord");
        Ui().txtLength->setText(QLatin1String(typed));
        Ui().txtInput_0->setText(QLatin1String("Length ") + QLatin1String(typed));
        Command("SaveRecord");
        EXPECT_TRUE(scripted.boxes().empty());
        EXPECT_EQ(Saved(QStringLiteral("de_length"), QLatin1String("Length ") + QLatin1String(typed)),
                  QStringList{QLatin1String(stored)});
    }
}

TEST_F(FileElementTest, NewElementFollowsTheHighestOrderAndADeleteClosesTheGap)
{
    SeedFiles();
    for (int order = 1; order <= 3; ++order)
        Element(QStringLiteral("E%1").arg(order), kLookupsFile, order, QStringLiteral("Element %1").arg(order));
    Element(QStringLiteral("G1"), kOtherFile, 1, QStringLiteral("Other 1"));
    Element(QStringLiteral("G3"), kOtherFile, 3, QStringLiteral("Other 3"));
    Open();

    // Sorted by description, descending: the renumbering still follows the stored order.
    Ui().lvwView->sortByColumn(1, Qt::DescendingOrder);
    Ui().lvwView->setCurrentItem(Ui().lvwView->findItems(QStringLiteral("Element 2"), Qt::MatchExactly, 1)[0]);
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    ExpectBox(QStringLiteral("Delete Element"), QStringLiteral("Are you sure you want to delete this record?") + kCrLf
                                                    + kCrLf + "No.: 002" + kCrLf + "Description: Element 2");
    EXPECT_EQ(Elements(kLookupsFile), (QStringList{"1|Element 1", "2|Element 3"}));
    EXPECT_EQ(Elements(kOtherFile), (QStringList{"1|Other 1", "3|Other 3"}));
    EXPECT_EQ(ListColumn(0).size(), 2);

    Command("AddNewRecord");
    SaveDescribed(QStringLiteral("Element 4"));
    EXPECT_EQ(Elements(kLookupsFile), (QStringList{"1|Element 1", "2|Element 3", "3|Element 4"}));

    // The other file has a gap of its own (1, 3): by the count its new element would share 3.
    ChooseFile(1);
    Command("AddNewRecord");
    SaveDescribed(QStringLiteral("Other 4"));
    EXPECT_EQ(Elements(kOtherFile), (QStringList{"1|Other 1", "3|Other 3", "4|Other 4"}));
}

TEST_F(FileElementTest, ChoosingAFieldProposesFromTheStagingTable)
{
    SeedFiles();
    Open();
    Command("AddNewRecord");
    QComboBox& field = *Ui().cboFieldName;
    // The lookups table's five staging fields after the blank first line, by their order.
    ASSERT_EQ(field.count(), 6);
    EXPECT_EQ(field.itemText(1), QStringLiteral("TYPE"));
    EXPECT_EQ(Ui().cboValueFormat->currentText(), QStringLiteral("As Is"));
    EXPECT_EQ(Ui().cboSolvanFormat->currentText(), QStringLiteral("Same As Import Format"));

    Ui().txtInput_0->setText(QStringLiteral("typed"));
    Choose(field, QStringLiteral("TYPE"));
    EXPECT_EQ(Ui().txtLength->text(), QStringLiteral("20"));
    EXPECT_EQ(Ui().cboDataType->currentText(), QStringLiteral("Character"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("TYPE"));
    EXPECT_EQ(Ui().cboUsage->currentText(), QStringLiteral("Required"));
    EXPECT_EQ(Ui().rtbInput->Text(), QStringLiteral("Code type"));

    // A field without a column yet: nothing known, the description stays, the notes too.
    Choose(field, QStringLiteral("LABEL"));
    EXPECT_EQ(Ui().txtLength->text(), QStringLiteral("0"));
    EXPECT_EQ(Ui().cboDataType->currentIndex(), 0);
    EXPECT_EQ(Ui().cboUsage->currentText(), QStringLiteral("Not Used"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("TYPE"));
    EXPECT_EQ(Ui().rtbInput->Text(), QStringLiteral("Code type"));

    Choose(field, QStringLiteral("SEQUENCE"));
    EXPECT_EQ(Ui().cboDataType->currentText(), QStringLiteral("Whole Number"));
    Ui().txtLength->setText(QStringLiteral("3"));
    Command("SaveRecord");
    EXPECT_EQ(Saved(QStringLiteral("de_field, de_length, de_dtype, de_usage"), QStringLiteral("SEQUENCE")),
              QStringList{"E_SEQUENCE|3|4049000000040007|" + kRequired});

    // Editing shows the row as stored: nothing is proposed again.
    Execute(kLink, QStringLiteral("UPDATE dlelement SET de_length = 7, de_desc = 'Own' WHERE de_field = 'E_SEQUENCE'"));
    Open();
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    EXPECT_EQ(Ui().cboFieldName->currentText(), QStringLiteral("SEQUENCE"));
    EXPECT_EQ(Ui().txtLength->text(), QStringLiteral("7"));
    EXPECT_EQ(Ui().txtInput_0->text(), QStringLiteral("Own"));
    EXPECT_FALSE(Ui().tvwList->isEnabled()) << "another file is chosen only between edits";
    CancelConfirmed();
    EXPECT_TRUE(Ui().tvwList->isEnabled());
}

TEST_F(FileElementTest, TheLookupsFileHasAFixedParent)
{
    SeedFiles();
    SeedType(QStringLiteral("R1"), QStringLiteral("GRADE"), QStringLiteral("Grades"));
    Open();
    Command("AddNewRecord");
    EXPECT_TRUE(Ui().cboParentTable->isHidden());
    EXPECT_TRUE(Ui().cboLookupType->isHidden());
    Click(*Ui().chkParentKey);
    EXPECT_TRUE(Ui().cboParentTable->isHidden()) << "nothing to choose for LOOKUPS";
    SaveDescribed(QStringLiteral("Fixed"));
    EXPECT_EQ(Saved(QStringLiteral("isparentid, tparent, tpfield"), QStringLiteral("Fixed")),
              QStringList{"True|TYPES|TYPEID"});

    // "Lookups" is another table: its parent is chosen, and the field list follows the table.
    ChooseFile(1);
    Command("AddNewRecord");
    Click(*Ui().chkParentKey);
    EXPECT_FALSE(Ui().cboParentTable->isHidden());
    EXPECT_FALSE(Ui().cboParentField->isHidden());
    Choose(*Ui().cboParentTable, QStringLiteral("Lookups File"));
    Choose(*Ui().cboParentField, QStringLiteral("CODE"));
    Click(*Ui().chkLookupType);
    EXPECT_FALSE(Ui().cboLookupType->isHidden());
    Choose(*Ui().cboLookupType, QStringLiteral("Grades"));
    SaveDescribed(QStringLiteral("Chosen"));
    EXPECT_EQ(Saved(QStringLiteral("isparentid, tparent, tpfield, islookup, typeid"), QStringLiteral("Chosen")),
              QStringList{"True|LOOKUPS|E_CODE|True|GRADE"});

    // Shown again as stored, the parent field list that of the stored table; unchecking clears.
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(0));
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    EXPECT_TRUE(Ui().chkParentKey->isChecked());
    EXPECT_EQ(Ui().cboParentTable->currentText(), QStringLiteral("Lookups File"));
    EXPECT_EQ(Ui().cboParentField->currentText(), QStringLiteral("CODE"));
    EXPECT_FALSE(Ui().cboParentField->isHidden());
    Click(*Ui().chkParentKey);
    Click(*Ui().chkLookupType);
    Command("SaveRecord");
    EXPECT_EQ(Saved(QStringLiteral("isparentid, tparent, tpfield, islookup, typeid"), QStringLiteral("Chosen")),
              QStringList{"False|||False|"});
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    for (const QWidget* box : {Ui().cboParentTable, Ui().cboParentField, Ui().cboLookupType})
        EXPECT_TRUE(box->isHidden()) << box->objectName().toStdString();
}

}  // namespace
}  // namespace stagingtest
