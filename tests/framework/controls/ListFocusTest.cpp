// A list or tree that holds the focus shows it at a glance, empty or with rows, greyed as a
// record list is while a record is edited or not: Tab never seems to stop at nothing. The mark
// lies on the list's frame, so its first row is not covered.
#include "framework/controls/ListView.h"
#include "framework/controls/TreeView.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Painted {
    QImage focused;
    QImage unfocused;
    QImage rowsFocused;
    QImage rowsUnfocused;
    QColor highlight;
    int frameWidth = 0;
};

// The pixels of the list's frame (as wide as the list's frame is) that are not of the colour.
int EdgePixelsNotOf(const QImage& image, const QColor& colour, int frameWidth)
{
    int others = 0;
    const auto count = [&](int x, int y) { others += image.pixelColor(x, y) != colour ? 1 : 0; };
    for (int inward = 0; inward < frameWidth; ++inward) {
        for (int x = 0; x < image.width(); ++x) {
            count(x, inward);
            count(x, image.height() - 1 - inward);
        }
        for (int y = 0; y < image.height(); ++y) {
            count(inward, y);
            count(image.width() - 1 - inward, y);
        }
    }
    return others;
}

// The list's rows as painted, with the focus in the list and then in a box beside it; rows
// enough to scroll, scrolled down a row once the focus is in.
template <typename List>
Painted PaintedWithAndWithoutFocus(int rows, bool greyed)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new List(&window);
    auto* box = new QLineEdit(&window);
    layout->addWidget(list);
    layout->addWidget(box);
    for (int row = 0; row < rows; ++row)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Row %1").arg(row)}));
    if (rows > 0)
        list->setCurrentItem(list->topLevelItem(0));
    if (greyed) {
        QPalette grey = list->palette();
        grey.setColor(QPalette::Base, QColor(188, 195, 200));
        list->setPalette(grey);
    }
    window.resize(200, 160);
    window.show();
    QApplication::setActiveWindow(&window);
    list->setFocus(Qt::TabFocusReason);
    list->verticalScrollBar()->setValue(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->hasFocus());
    const QImage focused = list->grab().toImage();
    const QImage rowsFocused = list->viewport()->grab().toImage();
    box->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->hasFocus());
    return {focused,
            list->grab().toImage(),
            rowsFocused,
            list->viewport()->grab().toImage(),
            list->palette().color(QPalette::Active, QPalette::Highlight),
            std::max(list->frameWidth(), 1)};
}

TEST(ListFocusTest, AListOrTreeWithTheFocusIsFramedInTheHighlightColour)
{
    const struct {
        const char* name;
        Painted painted;
    } cases[] = {
        {"an empty list", PaintedWithAndWithoutFocus<framework::ListView>(0, false)},
        {"a list with rows", PaintedWithAndWithoutFocus<framework::ListView>(30, false)},
        {"a greyed list with rows", PaintedWithAndWithoutFocus<framework::ListView>(30, true)},
        {"an empty tree", PaintedWithAndWithoutFocus<framework::TreeView>(0, false)},
        {"a tree with nodes", PaintedWithAndWithoutFocus<framework::TreeView>(30, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Painted& p = c.painted;
        EXPECT_EQ(EdgePixelsNotOf(p.focused, p.highlight, p.frameWidth), 0) << "the focus is not framed all round";
        EXPECT_GT(EdgePixelsNotOf(p.unfocused, p.highlight, p.frameWidth), p.unfocused.width())
            << "the frame stays when the focus has left";
        EXPECT_EQ(p.rowsFocused, p.rowsUnfocused) << "the mark of the focus covers what the rows show";
    }
}

}  // namespace
