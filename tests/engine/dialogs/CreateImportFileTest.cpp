// The "Import Data" dialog on the offscreen platform: its list, its empty state and its runs,
// with message boxes answered by the scripted responder.
#include "engine/dialogs/CCreateImportFile.h"
#include "engine/dialogs/frmCreateImportFile.h"
#include "engine/drivers/CImportData.h"
#include "engine/import/CImportHelper.h"
#include "engine/run/RunSelection.h"
#include "engine/runlog/CIBatchCreator.h"
#include "framework/values/Globals.h"
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/PlainDatabase.h"
#include "tests/engine/RunDialogList.h"
#include "tests/engine/RunRepaints.h"
#include "tests/support/LiveHeap.h"

#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>

namespace enginetest {
namespace {

using engine::CCreateImportFile;
using engine::frmCreateImportFile;

// Items(form) reads each list item as "key|text|location|order|imported".
class CreateImportFileTest : public ImportRunFixture {
protected:
    std::unique_ptr<frmCreateImportFile> Open()
    {
        auto form = std::make_unique<frmCreateImportFile>();
        form->show();
        return form;
    }
};

TEST_F(CreateImportFileTest, ListsTheFilesWithImportActionsAndTheirLastRun)
{
    const struct {
        const char* id;
        const char* status;  // "" for no ITABLE row
    } files[] = {{"F1", "ISA"}, {"F2", "ISP"}, {"F3", "IFA"}, {"F4", "IFO"}, {"F5", ""}};
    int order = 5;
    for (const auto& file : files) {
        AddImportFile({file.id, QStringLiteral("File ") + file.id, QStringLiteral("t_") + file.id, "1,A\r\n", order--});
        if (*file.status)
            SetStatus(file.id, file.status);
    }
    AddImportFile({"F6", "No actions", "t_f6", "1,A\r\n", 0, false});
    const auto form = Open();
    QStringList items = Items(*form);
    for (QString& item : items)
        item = item.section(QLatin1Char('|'), 0, 1) + QLatin1Char('|') + item.section(QLatin1Char('|'), 3);
    EXPECT_EQ(items, (QStringList{"ZF5|File F5|1|No", "ZF4|File F4|2|No", "ZF3|File F3|3|Failed",
                                  "ZF2|File F2|4|Partially", "ZF1|File F1|5|Yes"}));
    EXPECT_TRUE(form->ui.lvwView->topLevelItem(0)->text(1).endsWith(QLatin1String("F5.txt")));
    EXPECT_EQ(form->ui.lvwView->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_FALSE(form->ui.fraImport->isHidden());
    EXPECT_TRUE(form->ui.pbrExport->isHidden());
    EXPECT_TRUE(form->ui.lblExport->isHidden());
    EXPECT_TRUE(form->ui.lblPreccess->isHidden());
    EXPECT_FALSE(gblnMenuNew || gblnMenuEdit || gblnMenuSave || gblnMenuCancel || gblnMenuDelete || gblnBrowseMode);
}

TEST_F(CreateImportFileTest, WithoutImportFilesTheDialogCannotRun)
{
    for (const bool withFile : {false, true}) {
        if (withFile)
            AddImportFile({"F1", "No actions", "t_a", "1,A\r\n", 1, false});
        const auto form = Open();
        EXPECT_EQ(Items(*form), QStringList{"NONE|" + CCreateImportFile::NoFilesItem}) << withFile;
        EXPECT_EQ(form->ui.lvwView->headerItem()->text(0), QStringLiteral("Import Data Error"));
        EXPECT_TRUE(form->ui.fraImport->isHidden());
    }
}

TEST_F(CreateImportFileTest, ARunOfTwoFilesWhereTheSecondFails)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    AddImportFile({"F2", "Second", "t_b", "", 2});
    AddImportFile({"F3", "Third", "t_c", "5,Eve\r\n", 3});
    const auto form = Open();
    Tick(*form, 0);
    Tick(*form, 1);
    // While the run goes on the window repaints, and the dialog neither closes (it says the run
    // goes on) nor starts another run.
    bool stayedOpen = false;
    QTimer::singleShot(0, form.get(), [&] {
        stayedOpen = !form->UnloadForm() && form->Controller() && form->Controller()->IsRunning()
                     && !form->ui.cmdCreate->isEnabled() && form->ui.pbrExport->isVisible();
        form->Controller()->CreateImportFile();
    });
    form->ui.cmdCreate->click();
    EXPECT_TRUE(stayedOpen);
    EXPECT_GT(ui.processEventsCalls(), 0);
    EXPECT_EQ(gastrSelectedFileIds, (QStringList{"F1", " F2"}));
    ASSERT_EQ(ui.boxes().size(), 2u);
    EXPECT_EQ(ui.boxes()[0].prompt, engine::frmRunDialog::RunGoesOn);
    EXPECT_EQ(ui.boxes()[1].prompt,
              CCreateImportFile::ImportFailed + "\r\n" + engine::CImportData::FilesCannotBeProcessed);
    EXPECT_EQ(ui.boxes()[1].icon, ui::MsgBox::Information);
    EXPECT_EQ(Statuses(), (QStringList{"F1|ISA", "F2|IFA"}));
    // The ticks are cleared, the run's controls hidden, and the list shows what it read at load.
    EXPECT_EQ(form->ui.lvwView->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form->ui.lvwView->topLevelItem(1)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(form->ui.lvwView->topLevelItem(1)->text(3), QStringLiteral("No"));
    EXPECT_TRUE(form->ui.pbrExport->isHidden());
    EXPECT_TRUE(form->ui.cmdCreate->isEnabled());
    EXPECT_EQ(form->ui.lblExport->text(), QStringLiteral("Importing Second ..."));
}

TEST_F(CreateImportFileTest, ASuccessfulRunAndTheBarThatMoves)
{
    for (int file = 1; file <= 16; ++file)
        AddImportFile({QStringLiteral("F%1").arg(file, 2, 10, QLatin1Char('0')), QStringLiteral("File %1").arg(file),
                       QStringLiteral("t_%1").arg(file), "1,Ann\r\n", file, file <= 2});
    const auto form = Open();
    ASSERT_EQ(form->ui.lvwView->topLevelItemCount(), 2);
    Tick(*form, 1);
    QList<int> values;
    QObject::connect(form->ui.pbrExport, &QProgressBar::valueChanged, [&](int value) { values << value; });
    form->ui.cmdCreate->click();
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, CCreateImportFile::AllFilesImported);
    // The bar starts at the run's maximum (3 for 16 files) and moves with every step.
    ASSERT_FALSE(values.isEmpty());
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], i + 1);
    EXPECT_GT(values.back(), 3);
    EXPECT_LT(form->ui.pbrExport->value(), form->ui.pbrExport->maximum());
    EXPECT_EQ(Statuses(), QStringList{"F02|ISA"});
}

// A run whose status rows the database refuses stores nothing of its file, whose data lands only
// with its log, status row included, and does not tell success: the message says the run log
// could not be written and why.
TEST_F(CreateImportFileTest, ARunWhoseLogCannotBeWrittenSaysWhy)
{
    AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
    ASSERT_EQ(PlainDatabase(StagingDatabase())
                  .Value(QStringLiteral("CREATE TRIGGER refuse_status BEFORE INSERT ON itable "
                                        "BEGIN SELECT RAISE(ABORT, 'status rows refused'); END")),
              QString());
    const auto form = Open();
    Tick(*form, 0);
    EXPECT_FALSE(form->Controller()->CreateImportFile());
    ASSERT_EQ(ui.boxes().size(), 1u);
    const QString told = ui.boxes()[0].prompt;
    EXPECT_TRUE(told.startsWith(CCreateImportFile::ImportFailed + "\r\n")) << told.toStdString();
    EXPECT_TRUE(told.contains(engine::CIBatchCreator::RunLogNotWritten + ": status rows refused"))
        << told.toStdString();
    EXPECT_EQ(Names(QStringLiteral("t_a")), QStringList());
    EXPECT_EQ(Statuses(), QStringList());
    // The file's commit is refused with its status row, and the run's end with the statuses.
    EXPECT_EQ(Procedures(trap), (QStringList{"CImportHelper.ImportData", "CIBatch.EndBatch"}));
}

// How a run of two files ends, as the dialog tells it: plain success only when no line of
// either file failed, whichever of the two had the failed lines.
enum class Told { AllImported, SomeNotImported, Failed };

struct RunOutcome {
    const char* name;
    QByteArray firstLines;  // of the file imported first; empty: its flat file is missing
    QByteArray secondLines;
    bool completed;
    Told told;
    QStringList statuses;
};

void PrintTo(const RunOutcome& outcome, std::ostream* out)
{
    *out << outcome.name;
}

QString Message(Told told)
{
    switch (told) {
    case Told::AllImported: return CCreateImportFile::AllFilesImported;
    case Told::SomeNotImported: return CCreateImportFile::SomeLinesNotImported;
    case Told::Failed: break;
    }
    return CCreateImportFile::ImportFailed + "\r\n" + engine::CImportData::FilesCannotBeProcessed;
}

class CreateImportFileOutcomeTest : public CreateImportFileTest, public testing::WithParamInterface<RunOutcome> {};

TEST_P(CreateImportFileOutcomeTest, TheMessageSaysWhetherEveryLineWasImported)
{
    const RunOutcome& outcome = GetParam();
    AddImportFile({"F1", "First", "t_a", outcome.firstLines, 1});
    AddImportFile({"F2", "Second", "t_b", outcome.secondLines, 2});
    const auto form = Open();
    Tick(*form, 0);
    Tick(*form, 1);
    EXPECT_EQ(form->Controller()->CreateImportFile(), outcome.completed);
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].prompt, Message(outcome.told));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("Import Data"));
    EXPECT_EQ(ui.boxes()[0].icon, ui::MsgBox::Information);
    EXPECT_EQ(Statuses(), outcome.statuses);
}

// A line of one field where the file has two is rejected; the file's other lines are imported.
INSTANTIATE_TEST_SUITE_P(
    Runs, CreateImportFileOutcomeTest,
    testing::Values(
        RunOutcome{"Clean", "1,Ann\r\n2,Bob\r\n", "3,Cy\r\n", true, Told::AllImported, {"F1|ISA", "F2|ISA"}},
        RunOutcome{"FirstPartial", "1,Ann\r\n2\r\n", "3,Cy\r\n", true, Told::SomeNotImported, {"F1|ISP", "F2|ISA"}},
        RunOutcome{"SecondPartial", "1,Ann\r\n", "2,Bob\r\n3\r\n", true, Told::SomeNotImported, {"F1|ISA", "F2|ISP"}},
        RunOutcome{"Failed", "1,Ann\r\n2\r\n", "", false, Told::Failed, {"F1|ISP", "F2|IFA"}}),
    [](const testing::TestParamInfo<RunOutcome>& info) { return std::string(info.param.name); });

TEST_F(CreateImportFileTest, TheWindowKeepsRepaintingThroughTheLineLoopAndTheSave)
{
    // The line loop signals every LinesPerSignal lines, and the save every LinesPerSignal rows
    // of what it writes: the new rows still held at the end (they are written NewRowsAtOnce at a
    // time through the loop). The lines past the last full block raise no signal. A run without
    // a repaint interval repaints at each signal, so the count does not hang on how fast the
    // loop goes.
    using engine::CImportHelper;
    static_assert(CImportHelper::NewRowsAtOnce >= CImportHelper::LinesPerSignal);
    constexpr int kLines = 2 * int(CImportHelper::NewRowsAtOnce) + CImportHelper::LinesPerSignal + 10;
    constexpr int kLoopSignals = kLines / CImportHelper::LinesPerSignal;
    constexpr int kSaveSignals = 1;  // of the rows held at the end, 1010
    QByteArray lines;
    for (int line = 0; line < kLines; ++line)
        lines += QByteArray::number(line, 36) + ",Name" + QByteArray::number(line % 1000) + "\r\n";
    AddImportFile({"F1", "Large", "t_large", lines, 1});
    const auto form = Open();
    Tick(*form, 0);
    RunRepaints repaints(*form);
    RunRepaints::RunAtEverySignal(*form);
    ASSERT_EQ(repaints.boxes().size(), 1u);
    EXPECT_EQ(repaints.boxes()[0].prompt, CCreateImportFile::AllFilesImported);
    EXPECT_EQ(Names(QStringLiteral("t_large")).size(), kLines);
    EXPECT_TRUE(
        repaints.ThroughLoop(QStringLiteral("Importing data into MORVIK Solvan table T_LARGE ..."), kLoopSignals));
    EXPECT_TRUE(repaints.ThroughLoop(
        QStringLiteral("Please wait while saving imported MORVIK Solvan data. This may take a while..."), kSaveSignals));
}

TEST_F(CreateImportFileTest, AFinishedRunHoldsNoneOfTheFileData)
{
    // The dialog stays open after a run, often for long; the lines read and the staging rows of
    // a large file must not stay in memory with it. A first small run fills what every run
    // keeps (code tables, connections), so what the large run leaves behind is measured alone.
    constexpr int kLines = 20000;
    QByteArray lines;
    for (int line = 0; line < kLines; ++line)
        lines += "L" + QByteArray::number(line) + ",Name" + QByteArray::number(line % 1000) + "\r\n";
    AddImportFile({"F1", "Small", "t_small", "1,Ann\r\n", 1});
    AddImportFile({"F2", "Large", "t_large", lines, 2, true, 6});
    const auto form = Open();
    Tick(*form, 0);
    ASSERT_TRUE(form->Controller()->CreateImportFile());
    const std::size_t before = testsupport::LiveHeapBytes();
    Tick(*form, 1);
    ASSERT_TRUE(form->Controller()->CreateImportFile());
    const std::size_t after = testsupport::LiveHeapBytes();
    ASSERT_EQ(Names(QStringLiteral("t_large")).size(), kLines);
    // Held, the file's lines and rows take twenty times the file's size; what a run leaves for
    // good (a connection's cached pages, a log row) stays well below it.
    const std::size_t kept = after > before ? after - before : 0;
    EXPECT_LT(kept, std::size_t(lines.size())) << kept << " bytes kept by a run of " << lines.size() << " bytes";
}

}  // namespace
}  // namespace enginetest
