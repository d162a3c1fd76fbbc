#include "engine/dialogs/TextBoxFit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>

namespace engine {

TextBoxFit::TextBoxFit(QPlainTextEdit& box, int leastRows) : QObject(&box), m_box(box), m_leastRows(leastRows)
{
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box.installEventFilter(this);
    connect(&box, &QPlainTextEdit::textChanged, this, &TextBoxFit::Fit);
    Fit();
}

int TextBoxFit::HeightFor(const QPlainTextEdit& box, int leastRows)
{
    // Each paragraph is laid out as the box lays it out: at the width within the document's
    // margins, with its wrap mode, each line's leading included.
    const QTextDocument& document = *box.document();
    const qreal margin = document.documentMargin();
    const qreal width = std::max<qreal>(box.contentsRect().width() - 2 * margin, 1);
    qreal height = 0;
    int rows = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), document.defaultFont());
        layout.setTextOption(document.defaultTextOption());
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
            ++rows;
        }
        layout.endLayout();
    }
    if (rows < leastRows)
        height += (leastRows - rows) * QFontMetricsF(document.defaultFont()).lineSpacing();
    // The box counts a row as shown when a pixel is left below it within the margin.
    return qCeil(height + 2 * margin) + 1 + 2 * box.frameWidth();
}

bool TextBoxFit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &m_box
        && ((type == QEvent::Resize
             && static_cast<QResizeEvent*>(event)->size().width() != static_cast<QResizeEvent*>(event)->oldSize().width())
            || type == QEvent::FontChange || type == QEvent::StyleChange))
        Fit();
    return QObject::eventFilter(watched, event);
}

void TextBoxFit::Fit()
{
    const int height = HeightFor(m_box, m_leastRows);
    if (m_box.minimumHeight() != height || m_box.maximumHeight() != height)
        m_box.setFixedHeight(height);
}

}  // namespace engine
