// The rows of a list or tree are as high as their letters reach: a mark above a capital (the
// dots of Ö) or below the line (the hook of Ç) is drawn whole, never cut by the row's edge.
#include "framework/controls/GlyphHeightDelegate.h"
#include "framework/controls/ListView.h"
#include "framework/controls/TreeView.h"

#include <QApplication>
#include <QFontMetrics>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

// The room a row leaves above and below a line of its font, against the most that the row's
// text reaches beyond the line's ascent and descent (the text stands centred in its row).
template <typename List>
void ExpectRowsHoldTheirLetters(const QString& font)
{
    const QStringList texts{QStringLiteral("Ölfen"), QStringLiteral("ÅGE,Çelik"), QStringLiteral("Ệ Ǻ gjpqy"),
                            QStringLiteral("plain")};
    List list;
    list.setFont(QFont(font, 9));
    for (const QString& text : texts)
        list.addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
    list.resize(300, 200);
    list.show();
    QCoreApplication::processEvents();
    const QFontMetrics metrics(list.font());
    for (int row = 0; row < list.topLevelItemCount(); ++row) {
        const QString text = texts.at(row);
        const QRect letters = metrics.tightBoundingRect(text);
        const int beyond = std::max(-letters.top() - metrics.ascent(), letters.bottom() + 1 - metrics.descent());
        const int room = (list.visualItemRect(list.topLevelItem(row)).height() - metrics.height()) / 2;
        EXPECT_GE(room, beyond) << text.toStdString() << " in " << font.toStdString();
    }
}

TEST(RowHeightTest, RowsOfAListOrTreeHoldTheMarksAboveAndBelowTheirLetters)
{
    for (const char* font : {"Verdana", "DejaVu Serif", "DejaVu Sans Mono"}) {
        ExpectRowsHoldTheirLetters<framework::ListView>(QString::fromLatin1(font));
        ExpectRowsHoldTheirLetters<framework::TreeView>(QString::fromLatin1(font));
    }
}

// The height of a shown list's rows, after its font was set to one of the given size.
template <typename List>
int RowHeightIn(List& list, int pointSize)
{
    list.setFont(QFont(QStringLiteral("DejaVu Sans"), pointSize));
    QCoreApplication::processEvents();
    return list.visualItemRect(list.topLevelItem(0)).height();
}

// A list first drawn in a large font whose font changes takes the rows of the new font: lower for
// a smaller one, higher again for the first, never the height of the font it was drawn in before.
template <typename List>
void ExpectRowsFollowTheFont()
{
    List list;
    list.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Ölfen")}));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Çelik")}));
    list.resize(300, 400);
    list.show();
    const int large = RowHeightIn(list, 24);
    EXPECT_GE(large, framework::GlyphHeightDelegate::RowHeight(list.font()));
    const int small = RowHeightIn(list, 9);
    EXPECT_GE(small, framework::GlyphHeightDelegate::RowHeight(list.font()));
    EXPECT_LT(small, large);
    EXPECT_EQ(list.visualItemRect(list.topLevelItem(1)).top(), small) << "the second row stands below the first";
    EXPECT_EQ(RowHeightIn(list, 24), large);
}

TEST(RowHeightTest, RowsOfAListOrTreeFollowItsFontWhenTheFontChanges)
{
    ExpectRowsFollowTheFont<framework::ListView>();
    ExpectRowsFollowTheFont<framework::TreeView>();
}

}  // namespace
