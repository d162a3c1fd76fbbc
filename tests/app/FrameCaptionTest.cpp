// An editor's frames show their own captions: the caption another editor stored for its list
// does not follow the user into the next editor opened.
#include "tests/app/UserActions.h"

#include "definitions/frmFileType.h"
#include "elements/frmFileElement.h"
#include "staging/frmDatabase.h"
#include "staging/frmSLinkField.h"

#include <gtest/gtest.h>

namespace {

using FrameCaptionTest = apptest::UserSession;

TEST_F(FrameCaptionTest, TheNextEditorOpenedKeepsItsOwnListCaption)
{
    // Each element editor names its list after the table or file chosen at load.
    auto& fields = Open<staging::frmSLinkField>("System", "Element");
    EXPECT_EQ(fields.ui.fraFrame_0->title(), QStringLiteral("Element List for Lookups File [#1]"));
    auto& maintenance = Open<staging::frmDatabase>("System", "Database");
    EXPECT_EQ(maintenance.ui.fraFrame_0->title(), QStringLiteral("List of Tarn Data Tables"));

    Open<elements::frmFileElement>("Import", "Element");
    auto& files = Open<definitions::frmFileType>("Import", "File");
    EXPECT_EQ(files.ui.fraFrame_0->title(), QStringLiteral("Import File List"));
    ExpectNoErrorReported();
}

}  // namespace
