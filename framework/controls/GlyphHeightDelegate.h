#pragma once

#include <QFont>
#include <QStyledItemDelegate>

namespace framework {

// Draws the rows of a list or tree as the standard delegate does, but never lower than the
// letters of the row's font reach: the marks above capitals (Ö, Å, Ǻ) and below the line (Ç, Ệ)
// stand outside the font's ascent and descent in many fonts, and a row sized from those cuts
// them off.
class GlyphHeightDelegate : public QStyledItemDelegate {
public:
    explicit GlyphHeightDelegate(QObject* parent = nullptr) : QStyledItemDelegate(parent) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height a row of text in this font needs: its line height and, above and below it
    // alike (the text stands centred in its row), the most that a letter reaches beyond it.
    static int RowHeight(const QFont& font);

private:
    // The last font asked about and its row height: a view asks again for every row.
    mutable QFont m_font;
    mutable int m_rowHeight = -1;
};

}  // namespace framework
