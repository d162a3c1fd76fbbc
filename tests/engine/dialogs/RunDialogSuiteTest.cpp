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
    static QString Done() { return Controller::AllFilesImported; }
};

struct ExportDialog {
    using Fixture = ExportFixture;
    using Form = engine::frmCreateExportFile;
    using Controller = engine::CCreateExportFile;
    static constexpr bool imports = false;
    static constexpr const char* title = "Export Data";
    static QString Failed() { return Controller::ExportFailed; }
    static QString Done() { return Controller::AllFilesExported; }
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
    // How a run's wait is stopped: by its button, by leaving the dialog (the toolbar's Exit), or
    // by the program ending (Yes to the quit question).
    enum class Stop { Button, Exit, Quit };
    // A run of the one file held by a reader, its wait stopped that way.
    void HeldRunEndsWhenStopped(Stop by);
    std::unique_ptr<typename Kind::Form> Open()
    {
        auto form = std::make_unique<typename Kind::Form>();
        form->show();
        return form;
    }
    // The dialog with its one file ticked, repainting at every step of a run.
    std::unique_ptr<typename Kind::Form> OpenTicked()
    {
        auto form = Open();
        form->Controller()->SetRepaintInterval(std::chrono::milliseconds(0));
        form->ui.lvwView->topLevelItem(0)->setCheckState(0, Qt::Checked);
        return form;
    }
    // The reader begins a read that keeps a run's commit from landing; what it read.
    static QStringList BeginRead(PlainDatabase& reader)
    {
        reader.Rows(QStringLiteral("BEGIN"));
        return reader.Rows(QStringLiteral("SELECT count(*) FROM ibatch"));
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
// the dialog stays to tell how the run ended; so does the program's end, which the dialog keeps
// from going on beneath the run (it is busy) until the message that tells how the run ended has
// been answered.
TYPED_TEST(RunDialogSuite, AWaitForAnotherProgramTellsItsTimeLeftAndEndsWhenStopped)
{
    using Stop = typename TestFixture::Stop;
    this->AddOneFile();
    const struct {
        Stop by;
        const char* name;
    } ways[] = {{Stop::Button, "stopped by its button"}, {Stop::Exit, "left by Exit"}, {Stop::Quit, "quit"}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        this->ui.clear();
        this->HeldRunEndsWhenStopped(way.by);
    }
}

// The toolbar's Exit pressed while a run is at work, not waiting, leaves the run as it goes and
// says so: a wait that comes later still waits, and the run completes once the other program
// lets go.
TYPED_TEST(RunDialogSuite, ExitWhileARunIsAtWorkKeepsItsLaterWaits)
{
    this->AddOneFile();
    PlainDatabase reader(this->StagingDatabase());
    ASSERT_EQ(this->BeginRead(reader), QStringList{"0"});
    const auto form = this->OpenTicked();
    bool exited = false;
    bool letGo = false;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!form->IsBusy())
            return;
        if (!exited && !form->Controller()->IsWaiting()) {
            exited = true;
            EXPECT_FALSE(form->UnloadForm());
        } else if (exited && !letGo && form->Controller()->IsWaiting()) {
            letGo = true;
            EXPECT_EQ(reader.Rows(QStringLiteral("COMMIT")), QStringList());
        }
    });
    look.start();
    QElapsedTimer running;
    running.start();
    form->ui.cmdCreate->click();
    look.stop();

    EXPECT_TRUE(exited);
    EXPECT_TRUE(letGo) << "the run did not wait for the reader after Exit";
    EXPECT_LT(std::chrono::milliseconds(running.elapsed()), engine::CRunDialog::RunWait);
    EXPECT_FALSE(form->isHidden());
    ASSERT_EQ(this->ui.boxes().size(), 2u);
    EXPECT_EQ(this->ui.boxes()[0].prompt, engine::frmRunDialog::RunGoesOn);
    EXPECT_EQ(this->ui.boxes()[0].title, QString::fromLatin1(TypeParam::title));
    EXPECT_EQ(this->ui.boxes()[1].prompt, TypeParam::Done()) << this->ui.boxes()[1].prompt.toStdString();
    EXPECT_EQ(this->Batches().size(), 1);
}

template <class Kind>
void RunDialogSuite<Kind>::HeldRunEndsWhenStopped(Stop by)
{
    PlainDatabase reader(this->StagingDatabase());
    ASSERT_EQ(this->BeginRead(reader), QStringList{"0"});
    const auto form = this->OpenTicked();
    QString told;
    QTimer look;
    look.setInterval(20);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!told.isEmpty() || !form->ui.cmdStop->isVisible() || !form->ui.cmdStop->isEnabled())
            return;
        told = form->ui.lblPreccess->text();
        EXPECT_TRUE(form->IsBusy());
        switch (by) {
        case Stop::Button: form->ui.cmdStop->click(); break;
        case Stop::Exit: EXPECT_FALSE(form->UnloadForm()); break;
        case Stop::Quit: form->EndBusy(); break;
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
    EXPECT_FALSE(form->IsBusy());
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
