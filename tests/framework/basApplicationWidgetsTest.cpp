/*
 * Checks two list helpers against a live QTreeWidget. GetDeleteMessage builds a delete
 * confirmation from the current row's columns. RemoveListViewHeaders collapses the header into one
 * titled column that spans the widget.
 */
#include "framework/basApplicationWidgets.h"

#include "platform/component/ComError.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace app = framework::basApplication;

TEST(basApplicationWidgetsTest, DeleteMessageReadsTheSelectedRowOfAList)
{
    QTreeWidget list;
    list.setHeaderLabels({QStringLiteral("Table"), QStringLiteral("Description")});
    auto* first = new QTreeWidgetItem(&list, {QStringLiteral("STUDENT"), QStringLiteral("Students")});
    new QTreeWidgetItem(&list, {QStringLiteral("COURSE"), QString()});
    // With no current item, GetDeleteMessage throws ComError instead of returning an empty text.
    EXPECT_THROW(app::GetDeleteMessage(list, 2), com::ComError);
    list.setCurrentItem(first);
    // Each header label is paired with the current row's text in that column, and the pairs follow
    // a blank line, all separated by CR LF.
    EXPECT_EQ(app::GetDeleteMessage(list, 2),
              QStringLiteral("Are you sure you want to delete this record?\r\n\r\nTable: STUDENT\r\nDescription: Students"));
    // Asking for three columns when the list has two also throws.
    EXPECT_THROW(app::GetDeleteMessage(list, 3), com::ComError);
}

TEST(basApplicationWidgetsTest, RemoveListViewHeadersLeavesOneFullWidthHeader)
{
    QTreeWidget list;
    list.resize(420, 200);
    list.setHeaderLabels({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    app::RemoveListViewHeaders(list, QStringLiteral("Import Data Error"));
    ASSERT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Import Data Error"));
    // The single column takes the whole width set by resize, 420 here.
    EXPECT_EQ(list.header()->sectionSize(0), 420);
}
