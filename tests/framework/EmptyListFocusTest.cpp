// A list that holds no row shows where the focus is, as a list with rows shows it on its row:
// Tab never seems to stop at nothing.
#include "framework/ListView.h"
#include "framework/TreeView.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The list as painted, with the focus in it and then in a box beside it.
template <typename List>
std::pair<QImage, QImage> PaintedWithAndWithoutFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new List(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(box);
    window.resize(200, 160);
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->hasFocus());
    const QImage focused = list->grab().toImage();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->hasFocus());
    return {focused, list->grab().toImage()};
}

TEST(EmptyListFocusTest, AnEmptyListOrTreeMarksTheFocus)
{
    const auto [listFocused, listUnfocused] = PaintedWithAndWithoutFocus<framework::ListView>();
    EXPECT_NE(listFocused, listUnfocused) << "an empty list looks the same with the focus as without";
    const auto [treeFocused, treeUnfocused] = PaintedWithAndWithoutFocus<framework::TreeView>();
    EXPECT_NE(treeFocused, treeUnfocused) << "an empty tree looks the same with the focus as without";
}

}  // namespace
