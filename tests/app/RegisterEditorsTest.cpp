// The program's editors are registered under the names the list bar and the menus open.
#include "app/RegisterEditors.h"

#include "shell/FormRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(RegisterEditorsTest, RegistersEachBuiltEditorUnderItsFormName)
{
    RegisterEditors();
    for (const char* name : {"frmSLinkTable", "frmTarnTypes", "frmDatabase"})
        EXPECT_TRUE(FormRegistry::instance().isRegistered(QLatin1String(name))) << name;
}

}  // namespace
