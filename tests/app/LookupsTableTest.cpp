// The program on its shipped databases, as a user drives it: the codes editor is refused until
// database maintenance has created the lookups table from its definition, and opens after.
#include "app/RegisterEditors.h"

#include "data/DataLayout.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/values/Globals.h"
#include "libraries/Quarrow/RegisterQuarrow.h"
#include "platform/repair/RegisterDwexRepair.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "shell/FormRegistry.h"
#include "shell/ListBar.h"
#include "shell/MainWindowMenu.h"
#include "shell/frmMDIMain.h"
#include "shell/mdlFormControl.h"
#include "shell/ProgramStart.h"
#include "staging/frmDatabase.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Object name of the active form, or an empty string when none is active, so the last check
// compares names without touching a null pointer.
QString ActiveName()
{
    const QWidget* form = mdlFormControl::ActiveForm();
    return form ? form->objectName() : QString();
}

// Same start as the program's other fixtures, plus a guarantee that a form named frmTarnCodes
// exists for the list bar to open.
class LookupsTableTest : public ::testing::Test {
protected:
    LookupsTableTest()
    {
        datalayout::DataLayout(dir.path(), QStringLiteral(DATA_SCRIPT_DIR)).Run();
        RegisterIDwexADO();
        RegisterQuarrow();
        RegisterDwexRepair();
        RegisterEditors();
        // The codes editor stands in by its name until it is one of the registered editors.
        if (!FormRegistry::instance().isRegistered(QStringLiteral("frmTarnCodes"))) {
            // Registers a plain QWidget under the editor's name only when RegisterEditors did not,
            // so the test can tell whether the codes item opened a form.
            FormRegistry::instance().registerForm(QStringLiteral("frmTarnCodes"), [] { return new QWidget; });
            m_codesStandIn = true;
        }
    }
    ~LookupsTableTest() override
    {
        mdlMainFunc::EndProgram();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        basMenu::DisableMenuItems();
        // Unregisters only a name this fixture added, leaving any name that RegisterEditors made.
        if (m_codesStandIn)
            FormRegistry::instance().unregisterForm(QStringLiteral("frmTarnCodes"));
    }

    QTemporaryDir dir;
    ui::ScriptedUi scripted;

private:
    // True only when the constructor registered frmTarnCodes itself.
    bool m_codesStandIn = false;
};

TEST_F(LookupsTableTest, MaintenanceCreatesTheLookupsTableTheCodesEditorNeeds)
{
    ASSERT_TRUE(mdlMainFunc::Main(dir.path()));
    frmMDIMain* const window = mdlMainFunc::MDIMain();
    ASSERT_NE(window, nullptr);
    scripted.clear();

    // Before the table exists, the codes item opens no form and shows exactly one message
    // explaining why.
    window->ListBarControl()->Item(3, QStringLiteral("Code"))->click();
    EXPECT_EQ(mdlFormControl::ActiveForm(), nullptr);
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Lookups table was not created."));
    scripted.clear();

    window->ListBarControl()->Item(3, QStringLiteral("Database"))->click();
    auto* const maintenance = qobject_cast<staging::frmDatabase*>(mdlFormControl::ActiveForm());
    ASSERT_NE(maintenance, nullptr);
    // LOOKUPS must be a single row, so the row made current is the lookups table's definition.
    const auto items = maintenance->ui.lvwView->findItems(QStringLiteral("LOOKUPS"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    maintenance->ui.lvwView->setCurrentItem(items[0]);
    ASSERT_TRUE(basMenu::RunFormCommand(QStringLiteral("EditRecord")));
    maintenance->ui.cboDatabaseAction->setCurrentIndex(1);
    ASSERT_TRUE(maintenance->ui.cmdAction_1->isVisibleTo(maintenance));
    maintenance->ui.cmdAction_1->click();
    ASSERT_EQ(scripted.boxes().size(), 1u);
    EXPECT_EQ(scripted.boxes()[0].prompt, QStringLiteral("Table created successfully."));
    scripted.clear();

    // Leaving maintenance asks nothing; the codes editor opens.
    window->ListBarControl()->Item(3, QStringLiteral("Code"))->click();
    EXPECT_TRUE(scripted.boxes().empty());
    // Checked by object name, since the form opened may be a plain QWidget rather than the editor
    // class.
    EXPECT_EQ(ActiveName(), QStringLiteral("frmTarnCodes"));
}

}  // namespace
