// The rows of a list or tree are as high as their letters reach: a mark above a capital (the
// dots of Ö) or below the line (the hook of Ç) is drawn whole, never cut by the row's edge.
#include "framework/ListView.h"
#include "framework/TreeView.h"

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

}  // namespace
