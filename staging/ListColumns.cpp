/*
 * Sizes list columns from twips, widening any whose header text is wider; widths pair with columns
 * in order, and later columns keep theirs.
 */
#include "staging/ListColumns.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <algorithm>

namespace staging {

void SetListColumnWidths(QTreeWidget& list, std::initializer_list<int> twips)
{
    const QFontMetrics metrics(list.header()->font());
    // The header's own padding around its text.
    constexpr int kPadding = 16;
    int column = 0;
    for (const int width : twips) {
        const int header = metrics.horizontalAdvance(list.headerItem()->text(column)) + kPadding;
        list.setColumnWidth(column, std::max(ui::twipsToPixels(width), header));
        ++column;
    }
}

}  // namespace staging
