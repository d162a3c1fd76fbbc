#include "framework/controls/GlyphHeightDelegate.h"

#include <QFontMetrics>
#include <algorithm>

namespace framework {

namespace {

// Letters that reach far above the capitals' height and below the base line.
const QString kTallestLetters = QStringLiteral("ÅÉÖǺỆÇŞgjpqy|");

}  // namespace

int GlyphHeightDelegate::RowHeight(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QRect letters = metrics.tightBoundingRect(kTallestLetters);
    // The bounding rectangle stands on the base line: its top is minus the height above it.
    const int above = -letters.top() - metrics.ascent();
    const int below = letters.bottom() + 1 - metrics.descent();
    return metrics.height() + 2 * std::max({above, below, 0});
}

QSize GlyphHeightDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_rowHeight < 0 || option.font != m_font) {
        m_font = option.font;
        m_rowHeight = RowHeight(m_font);
    }
    size.setHeight(std::max(size.height(), m_rowHeight));
    return size;
}

}  // namespace framework
