// The "Export Data" dialog on the offscreen platform: its list, its empty state and its runs,
// with message boxes answered by the scripted responder.
#include "engine/dialogs/CCreateExportFile.h"
#include "engine/dialogs/frmCreateExportFile.h"
#include "engine/drivers/CExportData.h"
#include "engine/export/CExportHelper.h"
#include "engine/run/RunSelection.h"
#include "framework/values/Globals.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/RunDialogList.h"
#include "tests/engine/RunRepaints.h"

#include <QFile>
#include <QProgressBar>
#include <gtest/gtest.h>
#include <memory>

namespace enginetest {
namespace {

using engine::CCreateExportFile;
using engine::frmCreateExportFile;

// Items(form) reads each list item as "key|text|location".
class CreateExportFileTest : public ExportFixture {
protected:
    // Showing the form matters, because the tests read isHidden on its widgets. The caller owns
    // the dialog through the returned pointer.
    std::unique_ptr<frmCreateExportFile> Open()
    {
        auto form = std::make_unique<frmCreateExportFile>();
        form->show();
        return form;
    }
};

// The list follows the definitions' order field, not their ids or the order they were added. X3
// has an empty location and drops out, and the import file F1 never appears. Each key is "Z"
// before the id.
TEST_F(CreateExportFileTest, ListsTheConfiguredExportFilesInDefinitionOrder)
{
    AddExportFile({.id = "X1", .description = "Second", .order = 2});
    AddExportFile({.id = "X2", .description = "First", .order = 1});
    AddExportFile({.id = "X3", .description = "No location", .order = 3});
    ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dllocation = '' WHERE dl_fileid = 'X3'"));
    AddImportFile({"F1", "An import", "t_a", "1,A\r\n", 0});
    const auto form = Open();
    EXPECT_EQ(Items(*form), (QStringList{"ZX2|First|" + OutPath("X2.txt"), "ZX1|Second|" + OutPath("X1.txt")}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export Data"));
    EXPECT_EQ(form->ui.lvwView->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(form->ui.lvwView->isHeaderHidden());
    EXPECT_FALSE(form->ui.fraImport->isHidden());
    EXPECT_TRUE(form->ui.pbrExport->isHidden());
    EXPECT_TRUE(form->ui.lblExport->isHidden());
    EXPECT_TRUE(form->ui.lblPreccess->isHidden());
    // Opening the dialog leaves every menu flag and browse mode off.
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete || gblnBrowseMode);
}

// With no export file, the list holds a single "NONE" item that cannot be ticked, and the frame of
// run controls stays hidden.
TEST_F(CreateExportFileTest, WithoutExportFilesTheDialogCannotRun)
{
    const auto form = Open();
    EXPECT_EQ(Items(*form), QStringList{"NONE|" + CCreateExportFile::NoFilesItem});
    EXPECT_EQ(form->ui.lvwView->headerItem()->text(0), QStringLiteral("Export Data Error"));
    EXPECT_FALSE(form->ui.lvwView->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(form->ui.fraImport->isHidden());
}

TEST_F(CreateExportFileTest, RunsOfTheTickedFiles)
{
    AddExportFile({.id = "X1", .description = "First", .order = 1});
    AddExportFile({.id = "X2", .description = "Second", .order = 2});
    AddExportFile({.id = "X3", .description = "Third", .order = 3});
    const auto form = Open();
    // Ticking rows 0 and 2 runs X1 and X3 only. The stored selection is "X1" and " X3", keeping
    // the blank the dialog puts after each comma.
    Tick(*form, 0);
    Tick(*form, 2);
    QList<int> values;
    // Recording each valueChanged lets the test check every step of the bar, not just its final
    // value.
    QObject::connect(form->ui.pbrExport, &QProgressBar::valueChanged, [&](int value) { values << value; });
    form->ui.cmdCreate->click();
    EXPECT_EQ(gastrSelectedFileIds, (QStringList{"X1", " X3"}));
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, CCreateExportFile::AllFilesExported);
    EXPECT_EQ(ui.boxes()[0].icon, ui::MsgBox::Information);
    EXPECT_TRUE(QFile::exists(OutPath("X1.txt")));
    EXPECT_FALSE(QFile::exists(OutPath("X2.txt")));
    EXPECT_TRUE(QFile::exists(OutPath("X3.txt")));
    // Three definitions ask for a bar of one step; the run's steps widen it, so it moves with
    // every one of them and stays short of full.
    ASSERT_GT(values.size(), 2);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], i + 1);
    // After the run, the bar and label are hidden and the ticks are cleared. The label still holds
    // the last file's text, and the button is enabled again.
    EXPECT_LT(form->ui.pbrExport->value(), form->ui.pbrExport->maximum());
    EXPECT_EQ(form->ui.lvwView->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form->ui.lvwView->topLevelItem(2)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(form->ui.pbrExport->isHidden());
    EXPECT_TRUE(form->ui.lblExport->isHidden());
    EXPECT_TRUE(form->ui.cmdCreate->isEnabled());
    EXPECT_EQ(form->ui.lblExport->text(), QStringLiteral("Exporting Third ..."));

    // A run that fails says why.
    ExecuteLink(QStringLiteral("UPDATE dlinkfile SET dllocation = '/nonexistent/X2.txt' WHERE dl_fileid = 'X2'"));
    Tick(*form, 1);
    values.clear();
    form->ui.cmdCreate->click();
    // The next run's bar starts empty.
    ASSERT_FALSE(values.isEmpty());
    // The bar is reset to zero before this run's first step, so the values begin 0 and then 1.
    EXPECT_EQ(values.front(), 0);
    EXPECT_EQ(values.value(1), 1);
    ASSERT_EQ(ui.boxes().size(), 2u);
    // The failure box joins the dialog's message and the driver's reason with CRLF.
    EXPECT_EQ(ui.boxes()[1].prompt,
              CCreateExportFile::ExportFailed + "\r\n" + engine::CExportData::FilesCannotBeProcessed);
    EXPECT_EQ(ui.boxes()[1].title, QStringLiteral("Export Data"));
}

TEST_F(CreateExportFileTest, TheWindowKeepsRepaintingThroughTheRowLoop)
{
    // The row loop signals every RowsPerSignal rows, and the rows past the last full block raise
    // no signal.
    constexpr int kSignals = 3;
    // Three full blocks raise three signals, and the 500 extra rows raise no fourth.
    constexpr int kRows = kSignals * engine::CExportHelper::RowsPerSignal + 500;
    // The recursive query inserts ids from 4 up to kRows, and the export is then expected to hold
    // 1 + kRows line ends.
    ExecuteStaging(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 4 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO students (refid, e_id, e_lname) SELECT 'R' || i, i, 'Name' FROM n")
                       .arg(kRows));
    AddExportFile({.id = "X1", .description = "Students"});
    const auto form = Open();
    Tick(*form, 0);
    // The recorder is built before the run so it notes every processEvents call. RunAtEverySignal
    // sets a zero repaint interval, so each signal repaints.
    RunRepaints repaints(*form);
    RunRepaints::RunAtEverySignal(*form);
    ASSERT_EQ(repaints.boxes().size(), 1u);
    EXPECT_EQ(repaints.boxes()[0].prompt, CCreateExportFile::AllFilesExported);
    EXPECT_EQ(Bytes(OutPath("X1.txt")).count("\r\n"), 1 + kRows);
    // With three signals, the step text should appear 2 + 3 = 5 times, with the button disabled at
    // each repaint.
    EXPECT_TRUE(repaints.ThroughLoop(QStringLiteral("Exporting Data for Students ..."), kSignals));
}

}  // namespace
}  // namespace enginetest
