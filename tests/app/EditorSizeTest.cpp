// Every editor the list bar opens fits the main window as the program opens it: no form's
// right or bottom edge is hidden behind the window's edge.
#include "tests/app/UserActions.h"

#include "shell/ListBar.h"
#include "shell/frmMDIMain.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using EditorSizeTest = apptest::UserSession;

TEST_F(EditorSizeTest, EveryEditorOfTheListBarFitsTheMainWindow)
{
    auto& window = Window();
    const int opened = ForEachListBarForm([&window](const std::string& where, QWidget&) {
        const QMdiSubWindow* const child = window.MdiArea()->activeSubWindow();
        ASSERT_NE(child, nullptr) << where;
        const QRect area = window.MdiArea()->viewport()->rect();
        EXPECT_TRUE(area.contains(child->geometry()))
            << where << ": " << child->geometry().width() << "x" << child->geometry().height() << " in "
            << area.width() << "x" << area.height();
    });
    EXPECT_GE(opened, 15);
}

// A main window made smaller than its editor scrolls its area: scrolled to its start the
// editor's top left shows, scrolled to its end its bottom right, so no part is out of reach. An
// editor that can shrink to the area opens within it instead.
TEST_F(EditorSizeTest, ASmallMainWindowScrollsToEveryPartOfTheEditor)
{
    auto& window = Window();
    window.resize(500, 350);
    QCoreApplication::processEvents();
    QMdiArea& area = *window.MdiArea();
    QScrollBar& across = *area.horizontalScrollBar();
    QScrollBar& down = *area.verticalScrollBar();
    const auto scrollTo = [&](int acrossValue, int downValue) {
        across.setValue(acrossValue);
        down.setValue(downValue);
        QCoreApplication::processEvents();
    };
    const struct {
        const char* tab;
        const char* item;
    } editors[] = {{"Import", "Create"}, {"Import", "Element"}, {"Import", "Report"}, {"System", "Element"}};
    int scrolled = 0;
    for (const auto& editor : editors) {
        SCOPED_TRACE(testing::Message() << editor.tab << " > " << editor.item);
        ClickListBar(editor.tab, editor.item);
        scripted.clear();
        QCoreApplication::processEvents();
        const QMdiSubWindow* const child = area.activeSubWindow();
        ASSERT_NE(child, nullptr);
        const QRect view = area.viewport()->rect();
        // An editor that can share out a smaller height and width opens within the area.
        if (view.contains(child->geometry()))
            continue;
        ++scrolled;
        EXPECT_TRUE(across.isVisible() || child->width() <= view.width());
        EXPECT_TRUE(down.isVisible() || child->height() <= view.height());

        scrollTo(across.minimum(), down.minimum());
        EXPECT_TRUE(view.contains(child->geometry().topLeft()));
        scrollTo(across.maximum(), down.maximum());
        EXPECT_TRUE(view.contains(child->geometry().bottomRight()));
    }
    EXPECT_GE(scrolled, 1) << "no editor was larger than the small area";
}

}  // namespace
