// The export element editor on the shipped link database: the tree offers export files only, the
// list numbers by position with two digits, the detail has no import format and no validation
// tab, and saving an element clears the unique-id, parent and lookup settings a copy from an
// import file brought along.
#include "elements/CFileElement.h"
#include "elements/frmExportFileElement.h"
#include "tests/staging/StagingEditorFixture.h"

#include "framework/values/Globals.h"

#include <QTabWidget>

namespace stagingtest {
namespace {

// File ids, and the direction values that separate export files from import files.
const QString kExportFile = QStringLiteral("X1");
const QString kImportFile = QStringLiteral("I1");
const QString kExport = QStringLiteral("4049114712207705");
const QString kImport = QStringLiteral("4049114733198533");

class ExportFileElementTest : public EditorTest<elements::frmExportFileElement> {
protected:
    ExportFileElementTest()
    {
        // The staging database gets a LOOKUPS table before any test opens the editor.
        Execute(kStaging, QStringLiteral("CREATE TABLE LOOKUPS (E_TYPE C(20), E_CODE C(150))"));
    }
    // Every step of the editor ran through: nothing reached the error trap.
    void TearDown() override
    {
        // Runs after each test body. Each failure that the trap recorded becomes a test failure
        // naming its procedure and number.
        for (const auto& failure : trap.failures())
            ADD_FAILURE() << failure.procedure.toStdString() << ": " << failure.number;
    }
    // All files use table PUPILS; only direction decides whether the tree offers the file.
    void File(const QString& id, const QString& desc, int order, const QString& direction) const
    {
        // %1 is the id, %2 the order, then %3 and %4 are the description and direction.
        Execute(kLink, QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_table, dl_order, dl_desc, dl_direct, "
                                      "dl_dbc, dl_object, dl_notes) VALUES ('%1', 'PUPILS', %2, '%3', '%4', 'TARN', "
                                      "'TABLE', '')")
                           .arg(id)
                           .arg(order)
                           .arg(desc, direction));
    }
    // An element as the export file editor copies it from an import file: with unique-id,
    // parent and lookup settings.
    void Element(const QString& id, const QString& file, int order) const
    {
        // Unique-id, parent and lookup flags are all True and tparent, tpfield and typeid are
        // filled, so a save can be seen clearing them. The description repeats the order through
        // %3.
        Execute(kLink, QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_desc, de_length, "
                                      "de_usage, de_field, de_format, de_soform, de_notes, isuniqueid, isparentid, "
                                      "tparent, tpfield, islookup, typeid) VALUES ('%1', '%2', %3, 'Element %3', 20, "
                                      "'4049000000050001', '', '4049000000060002', '9049161008182533', '', True, True, "
                                      "'TYPES', 'TYPEID', True, 'GRADE')")
                           .arg(id, file)
                           .arg(order));
    }
    QStringList Orders(const QString& file) const
    {
        return Rows(kLink,
                    QStringLiteral("SELECT de_order FROM dlelement WHERE de_fileid = '%1' ORDER BY de_order").arg(file));
    }
};

TEST_F(ExportFileElementTest, TreeOffersExportFilesOnlyAndTheListCountsWithTwoDigits)
{
    File(kImportFile, QStringLiteral("Pupils Import"), 1, kImport);
    File(kExportFile, QStringLiteral("Pupils Export"), 2, kExport);
    Element(QStringLiteral("I-1"), kImportFile, 1);
    // One hundred export elements, so that the list reaches a three-digit number.
    for (int order = 1; order <= 100; ++order)
        Element(QStringLiteral("X-%1").arg(order), kExportFile, order);
    Open();

    EXPECT_EQ(Opened().windowTitle(), QStringLiteral("Export File - Element Definition"));
    EXPECT_EQ(Ui().fraFrame_2->title(), QStringLiteral("Export File List"));
    ASSERT_EQ(Ui().tvwList->topLevelItemCount(), 1);
    // "[#2]" shows the file's dl_order.
    EXPECT_EQ(Ui().tvwList->topLevelItem(0)->text(0), QStringLiteral("Pupils Export [#2]"));
    const QStringList numbers = ListColumn(0);
    ASSERT_EQ(numbers.size(), 100);
    // Positions 1, 9, 10 and 100 appear as "01", "09", "10" and "100": padded to two digits, with
    // three-digit numbers not cut.
    EXPECT_EQ((QStringList{numbers[0], numbers[8], numbers[9], numbers[99]}),
              (QStringList{"01", "09", "10", "100"}));
    // Three tabs; no import format and no validation controls.
    QStringList tabs;
    for (int tab = 0; tab < Ui().SSTab1->count(); ++tab)
        tabs << Ui().SSTab1->tabText(tab);
    EXPECT_EQ(tabs, (QStringList{"Field", "Value", "Notes"}));
    // findChild returning nullptr shows these controls do not exist on this form.
    EXPECT_EQ(Opened().findChild<QWidget*>(QStringLiteral("cboValueFormat")), nullptr);
    EXPECT_EQ(Opened().findChild<QWidget*>(QStringLiteral("chkPK")), nullptr);
}

TEST_F(ExportFileElementTest, WithoutExportFilesNothingIsOffered)
{
    File(kImportFile, QStringLiteral("Pupils Import"), 1, kImport);
    Element(QStringLiteral("I-1"), kImportFile, 1);
    Open();
    ASSERT_EQ(Ui().tvwList->topLevelItemCount(), 1);
    // With only an import file, the tree holds one placeholder node, and the list and menus stay
    // empty.
    EXPECT_EQ(Ui().tvwList->topLevelItem(0)->text(0), QStringLiteral("<No Export/Import Files Found>"));
    EXPECT_TRUE(ListColumn(0).isEmpty());
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuDelete);
}

TEST_F(ExportFileElementTest, SavingAnElementClearsItsValidationSettingsAndKeepsItsFormats)
{
    File(kExportFile, QStringLiteral("Pupils Export"), 1, kExport);
    Element(QStringLiteral("X-1"), kExportFile, 1);
    Open();
    Command("EditRecord");
    ASSERT_TRUE(Editing());
    Ui().txtInput_0->setText(QStringLiteral("Renamed"));
    Command("SaveRecord");
    ASSERT_TRUE(Browsing());
    EXPECT_TRUE(scripted.boxes().empty());
    // The formats keep their stored values, while the flags become False and the parent and lookup
    // fields become empty.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT de_desc, de_format, de_soform, isuniqueid, isparentid, tparent, "
                                         "tpfield, islookup, typeid FROM dlelement")),
              QStringList{"Renamed|4049000000060002|9049161008182533|False|False|||False|"});

    // A new element: the Solvan format "THESAME", the import format "As Is", after the last.
    Command("AddNewRecord");
    EXPECT_EQ(Ui().cboSolvanFormat->currentText(), QStringLiteral("Same As Import Format"));
    Ui().txtLength->setText(QStringLiteral("4"));
    Ui().txtInput_0->setText(QStringLiteral("New"));
    Command("SaveRecord");
    // The new element gets de_order 2, after the existing 1, and isuniqueid False.
    EXPECT_EQ(Rows(kLink, QStringLiteral("SELECT de_fileid, de_order, de_format, de_soform, isuniqueid FROM "
                                         "dlelement WHERE de_desc = 'New'")),
              QStringList{kExportFile + "|2|4049161008182533|9049161008182533|False"});
}

TEST_F(ExportFileElementTest, ADeleteRenumbersTheExportFileAlone)
{
    File(kImportFile, QStringLiteral("Pupils Import"), 1, kImport);
    File(kExportFile, QStringLiteral("Pupils Export"), 2, kExport);
    for (int order = 1; order <= 3; ++order) {
        Element(QStringLiteral("I-%1").arg(order), kImportFile, order);
        Element(QStringLiteral("X-%1").arg(order), kExportFile, order);
    }
    // Removes I-2, so the import file holds orders 1 and 3.
    Execute(kLink, QStringLiteral("DELETE FROM dlelement WHERE de_recid = 'I-2'"));
    Open();
    // Row 1 of the list is X-2.
    Ui().lvwView->setCurrentItem(Ui().lvwView->topLevelItem(1));
    scripted.queueAnswer(MsgBoxResult::Yes);
    Command("DeleteRecord");
    EXPECT_EQ(Orders(kExportFile), (QStringList{"1", "2"}));
    // The import file's gap stays, so the renumbering touches only the export file.
    EXPECT_EQ(Orders(kImportFile), (QStringList{"1", "3"}));
}

}  // namespace
}  // namespace stagingtest
