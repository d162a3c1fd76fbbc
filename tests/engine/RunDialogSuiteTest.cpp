// What the "Import Data" and the "Export Data" dialogs share, run over both: a run with nothing
// ticked asks for a tick and starts nothing, the dialog closes without a question, and a run held
// by another program tells how long it may still wait and can be stopped.
#include "engine/dialogs/CCreateExportFile.h"
#include "engine/dialogs/CCreateImportFile.h"
#include "engine/dialogs/CRunDialog.h"
#include "engine/dialogs/RunDialogControls.h"
#include "engine/dialogs/frmCreateExportFile.h"
#include "engine/dialogs/frmCreateImportFile.h"
#include "framework/values/Globals.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/ImportRunFixture.h"
#include "tests/engine/PlainDatabase.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>

namespace enginetest {
namespace {

struct ImportDialog {
    using Fixture = ImportRunFixture;
    using Form = engine::frmCreateImportFile;
    using Controller = engine::CCreateImportFile;
    static constexpr bool imports = true;
    static constexpr const char* title = "Import Data";
    static QString Failed() { return Controller::ImportFailed; }
};

struct ExportDialog {
    using Fixture = ExportFixture;
    using Form = engine::frmCreateExportFile;
    using Controller = engine::CCreateExportFile;
    static constexpr bool imports = false;
    static constexpr const char* title = "Export Data";
    static QString Failed() { return Controller::ExportFailed; }
};

template <class Kind>
class RunDialogSuite : public Kind::Fixture {
protected:
    // One file the dialog lists.
    void AddOneFile()
    {
        if constexpr (Kind::imports)
            this->AddImportFile({"F1", "First", "t_a", "1,Ann\r\n", 1});
        else
            this->AddExportFile({.id = "X1", .description = "Students"});
    }
    // A run of the one file held by a reader, its wait stopped by the button or by leaving the
    // dialog.
    void HeldRunEndsWhenStopped(bool byExit);
    std::unique_ptr<typename Kind::Form> Open()
    {
        auto form = std::make_unique<typename Kind::Form>();
        form->show();
        return form;
    }
};

using DialogKinds = ::testing::Types<ImportDialog, ExportDialog>;
TYPED_TEST_SUITE(RunDialogSuite, DialogKinds);

TYPED_TEST(RunDialogSuite, NothingTickedStartsNoRun)
{
    this->AddOneFile();
    const auto form = this->Open();
    form->ui.cmdCreate->click();
    ASSERT_EQ(this->ui.boxes().size(), 1u);
    EXPECT_EQ(this->ui.boxes()[0].prompt, TypeParam::Controller::NothingTicked);
    EXPECT_EQ(this->ui.boxes()[0].title, QString::fromLatin1(TypeParam::title));
    EXPECT_EQ(this->ui.boxes()[0].icon, ui::MsgBox::Exclamation);
    EXPECT_EQ(this->Batches(), QStringList());
}

TYPED_TEST(RunDialogSuite, ClosesWithoutAQuestion)
{
    this->AddOneFile();
    const auto form = this->Open();
    EXPECT_TRUE(form->Controller()->CanLeave());
    EXPECT_TRUE(gblnBrowseMode);
    EXPECT_FALSE(form->UnloadForm());
    EXPECT_EQ(form->Controller(), nullptr);
    EXPECT_TRUE(form->isHidden());
    EXPECT_TRUE(this->ui.boxes().empty());
}

// Another program keeps a read of the staging database open for the whole run, so the run's
// commit waits for it. While it waits the dialog says how long it may still wait and offers to
// stop; stopping ends the run at once as a failed run, and once the reader lets go no half of the
// run's log stands. Leaving the dialog (the toolbar's Exit) while it waits stops the wait too, and
// the dialog stays to tell how the run ended.
TYPED_TEST(RunDialogSuite, AWaitForAnotherProgramTellsItsTimeLeftAndEndsWhenStopped)
{
    this->AddOneFile();
    for (const bool byExit : {false, true}) {
        SCOPED_TRACE(byExit ? "left by Exit" : "stopped by its button");
        this->ui.clear();
        this->HeldRunEndsWhenStopped(byExit);
    }
}

template <class Kind>
void RunDialogSuite<Kind>::HeldRunEndsWhenStopped(bool byExit)
{
    PlainDatabase reader(this->StagingDatabase());
    ASSERT_EQ(reader.Rows(QStringLiteral("BEGIN")), QStringList());
    ASSERT_EQ(reader.Rows(QStringLiteral("SELECT count(*) FROM ibatch")), QStringList{"0"});
    const auto form = this->Open();
    form->Controller()->SetRepaintInterval(std::chrono::milliseconds(0));
    form->ui.lvwView->topLevelItem(0)->setCheckState(0, Qt::Checked);
    QString told;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!told.isEmpty() || !form->ui.cmdStop->isVisible() || !form->ui.cmdStop->isEnabled())
            return;
        told = form->ui.lblPreccess->text();
        if (byExit) {
            EXPECT_FALSE(form->UnloadForm());
        } else {
            form->ui.cmdStop->click();
        }
    });
    look.start();
    QElapsedTimer running;
    running.start();
    form->ui.cmdCreate->click();
    const auto ran = std::chrono::milliseconds(running.elapsed());
    look.stop();

    EXPECT_LT(ran, engine::CRunDialog::RunWait) << "the run waited out its wait: the stop did not end it";
    EXPECT_FALSE(form->isHidden());
    const QStringList around = engine::RunDialogControls::WaitLeftText.split(QStringLiteral("%1"));
    ASSERT_EQ(around.size(), 2);
    const QRegularExpression waitLeft(QStringLiteral("\n") + QRegularExpression::escape(around[0])
                                      + QStringLiteral("(\\d+) more seconds?") + QRegularExpression::escape(around[1])
                                      + QLatin1Char('$'));
    const QRegularExpressionMatch match = waitLeft.match(told);
    ASSERT_TRUE(match.hasMatch()) << told.toStdString();
    EXPECT_TRUE(told.startsWith(QLatin1String("Waiting for "))) << told.toStdString();
    const int seconds = match.captured(1).toInt();
    EXPECT_GT(seconds, 0);
    EXPECT_LE(seconds, engine::CRunDialog::RunWait.count());
    EXPECT_FALSE(form->ui.cmdStop->isVisible());
    ASSERT_EQ(this->ui.boxes().size(), 1u);
    EXPECT_TRUE(this->ui.boxes()[0].prompt.startsWith(Kind::Failed() + QStringLiteral("\r\n")))
        << this->ui.boxes()[0].prompt.toStdString();
    EXPECT_EQ(reader.Rows(QStringLiteral("COMMIT")), QStringList());
    EXPECT_EQ(this->Batches(), QStringList());
    EXPECT_EQ(PlainDatabase(this->StagingDatabase()).Value(QStringLiteral("SELECT count(*) FROM ifile")),
              QStringLiteral("0"));
}

}  // namespace
}  // namespace enginetest
