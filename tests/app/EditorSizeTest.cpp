// Every editor the list bar opens fits the main window as the program opens it: no form's
// right or bottom edge is hidden behind the window's edge.
#include "tests/app/UserActions.h"

#include "shell/ListBar.h"
#include "shell/frmMDIMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

namespace {

using EditorSizeTest = apptest::UserSession;

TEST_F(EditorSizeTest, EveryEditorOfTheListBarFitsTheMainWindow)
{
    auto& window = Window();
    ListBar& bar = *window.ListBarControl();
    int opened = 0;
    for (int tab = 1; tab <= bar.TabCount(); ++tab) {
        for (const QString& item : bar.ItemNames(tab)) {
            const QByteArray tabName = bar.TabCaption(tab).toLatin1();
            const QByteArray itemName = item.toLatin1();
            ClickListBar(tabName.constData(), itemName.constData());
            scripted.clear();
            const QMdiSubWindow* const child = window.MdiArea()->activeSubWindow();
            // The codes editor opens only once its table exists.
            if (!child || !mdlFormControl::ActiveForm())
                continue;
            ++opened;
            const QRect area = window.MdiArea()->viewport()->rect();
            EXPECT_TRUE(area.contains(child->geometry()))
                << tabName.constData() << " > " << itemName.constData() << ": " << child->geometry().width() << "x"
                << child->geometry().height() << " in " << area.width() << "x" << area.height();
        }
    }
    EXPECT_GE(opened, 15);
}

}  // namespace
