// The program's editors are registered under the names the list bar and the menus open.
#include "app/RegisterEditors.h"

#include "shell/FormRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisterEditorsTest, RegistersEachBuiltEditorUnderItsFormName)
{
    RegisterEditors();
    // One name a line, as the editors register.
    const char* const names[] = {
        "frmSLinkTable",
        "frmTarnTypes",
        "frmDatabase",
        "frmTarnCodes",
        "frmCodeTranslation",
        "frmFileType",
        "frmCreateImportFile",
        "frmElementOrder",
        "frmExportElementOrder",
        "frmSLinkFieldOrder",
        "frmFileElement",
        "frmImportReport",
        "frmExportFileType",
        "frmExportFileElement",
        "frmCreateExportFile",
    };
    for (const char* name : names)
        EXPECT_TRUE(FormRegistry::instance().isRegistered(QLatin1String(name))) << name;
}

}  // namespace
