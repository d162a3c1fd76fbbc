// What the "Import Data" and the "Export Data" dialogs share, run over both: a run with nothing
// ticked asks for a tick and starts nothing, and the dialog closes without a question.
#include "engine/dialogs/CCreateExportFile.h"
#include "engine/dialogs/CCreateImportFile.h"
#include "engine/dialogs/frmCreateExportFile.h"
#include "engine/dialogs/frmCreateImportFile.h"
#include "framework/values/Globals.h"
#include "tests/engine/ExportFixture.h"
#include "tests/engine/ImportRunFixture.h"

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
};

struct ExportDialog {
    using Fixture = ExportFixture;
    using Form = engine::frmCreateExportFile;
    using Controller = engine::CCreateExportFile;
    static constexpr bool imports = false;
    static constexpr const char* title = "Export Data";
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

}  // namespace
}  // namespace enginetest
