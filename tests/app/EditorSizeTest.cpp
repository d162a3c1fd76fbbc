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
// editor's top left shows, scrolled to its end its bottom right, so no part is out of reach.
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
    for (const auto& editor : editors) {
        SCOPED_TRACE(testing::Message() << editor.tab << " > " << editor.item);
        ClickListBar(editor.tab, editor.item);
        scripted.clear();
        QCoreApplication::processEvents();
        const QMdiSubWindow* const child = area.activeSubWindow();
        ASSERT_NE(child, nullptr);
        const QRect view = area.viewport()->rect();
        ASSERT_GT(child->width(), view.width()) << "the editor is wider than the area";
        ASSERT_GT(child->height(), view.height()) << "the editor is taller than the area";
        EXPECT_TRUE(across.isVisible());
        EXPECT_TRUE(down.isVisible());

        scrollTo(across.minimum(), down.minimum());
        EXPECT_TRUE(view.contains(child->geometry().topLeft()));
        scrollTo(across.maximum(), down.maximum());
        EXPECT_TRUE(view.contains(child->geometry().bottomRight()));
    }
}

}  // namespace
