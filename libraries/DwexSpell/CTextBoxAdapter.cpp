/*
 * Adapts a QLineEdit, QTextEdit or QPlainTextEdit to the TextBox calls the spell checker makes.
 * Each constructor sets one of the three QPointer members, and widget() finds whichever is still
 * alive or raises NotSupported. A line edit uses its own selection calls. The two document editors
 * go through a QTextCursor that is copied, moved and written back with setCursor. SetSelText keeps
 * the character format of the text it replaces, even across an empty replacement followed by an
 * insertion at the same place.
 */
#include "libraries/DwexSpell/CTextBoxAdapter.h"

#include "platform/component/ComError.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>

namespace dwexspell {

namespace {
int clampTo(qsizetype value, int high)
{
    // Keeps an offset inside 0..high and narrows it to int; for example, -3 becomes 0, and 500
    // with high 12 becomes 12.
    return static_cast<int>(std::clamp<qsizetype>(value, 0, high));
}

// The document's text with the separators that QTextCursor uses turned back into line breaks.
QString plain(QString text)
{
    return text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
}
}  // namespace

std::unique_ptr<TextBox> CTextBoxAdapter::Wrap(QWidget* widget)
{
    if (!widget)
        return nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return std::make_unique<CTextBoxAdapter>(line);
    if (auto* rich = qobject_cast<QTextEdit*>(widget))
        return std::make_unique<CTextBoxAdapter>(rich);
    if (auto* plainEdit = qobject_cast<QPlainTextEdit*>(widget))
        return std::make_unique<CTextBoxAdapter>(plainEdit);
    // Any other widget type raises NotSupported, with the checker's name as its source.
    throw com::ComError(com::errors::NotSupported, QStringLiteral("DWEXSpellCheck"));
}

CTextBoxAdapter::CTextBoxAdapter(QLineEdit* edit) : m_line(edit) {}
CTextBoxAdapter::CTextBoxAdapter(QTextEdit* edit) : m_rich(edit) {}
CTextBoxAdapter::CTextBoxAdapter(QPlainTextEdit* edit) : m_plain(edit) {}

QWidget* CTextBoxAdapter::widget() const
{
    if (m_line)
        return m_line;
    if (m_rich)
        return m_rich;
    if (m_plain)
        return m_plain;
    // The box went away in the middle of a check.
    throw com::ComError(com::errors::NotSupported, QStringLiteral("DWEXSpellCheck"));
}

QTextCursor CTextBoxAdapter::cursor() const
{
    // Called only for its check, so a destroyed box throws before its cursor is asked for.
    widget();
    return m_rich ? m_rich->textCursor() : m_plain->textCursor();
}

void CTextBoxAdapter::setCursor(const QTextCursor& cursor)
{
    if (m_rich)
        m_rich->setTextCursor(cursor);
    else
        m_plain->setTextCursor(cursor);
}

QString CTextBoxAdapter::Text() const
{
    if (widget() == m_line)
        return m_line->text();
    // One character for every cursor position (frame marks read as line breaks), so offsets in
    // the text are offsets in the box.
    return plain(cursor().document()->toPlainText());
}

qsizetype CTextBoxAdapter::SelStart() const
{
    if (widget() == m_line)
        return m_line->hasSelectedText() ? m_line->selectionStart() : m_line->cursorPosition();
    return cursor().selectionStart();
}

void CTextBoxAdapter::SetSelStart(qsizetype start)
{
    if (widget() == m_line) {
        // A line edit's positions run from 0 to its text length.
        m_line->setCursorPosition(clampTo(start, static_cast<int>(m_line->text().size())));
        return;
    }
    QTextCursor c = cursor();
    // characterCount includes the document's closing paragraph separator, so the last valid
    // position is characterCount - 1.
    c.setPosition(clampTo(start, c.document()->characterCount() - 1));
    setCursor(c);
}

void CTextBoxAdapter::SetSelLength(qsizetype length)
{
    const qsizetype start = SelStart();
    if (widget() == m_line) {
        const int size = static_cast<int>(m_line->text().size());
        const int from = clampTo(start, size);
        // A length of zero or less leaves only a caret; otherwise the length is cut to what
        // follows from, so with text length 10, from 7 and length 5, three characters are
        // selected.
        if (length <= 0)
            m_line->setCursorPosition(from);
        else
            m_line->setSelection(from, clampTo(length, size - from));
        return;
    }
    QTextCursor c = cursor();
    const int last = c.document()->characterCount() - 1;
    c.setPosition(clampTo(start, last));
    // The anchor stays at start and the position moves by the length, both clamped, so a negative
    // length selects nothing.
    c.setPosition(clampTo(start + std::max<qsizetype>(length, 0), last), QTextCursor::KeepAnchor);
    setCursor(c);
}

QString CTextBoxAdapter::SelText() const
{
    if (widget() == m_line)
        return m_line->selectedText();
    return plain(cursor().selectedText());
}

void CTextBoxAdapter::SetSelText(const QString& text)
{
    if (widget() == m_line) {
        m_line->insert(text);
        return;
    }
    QTextCursor c = cursor();
    QTextCharFormat format = c.charFormat();
    if (c.hasSelection()) {
        // The format of the first selected character, not of the one before the selection.
        QTextCursor first(c.document());
        // A cursor at selectionStart + 1 reports the format of the character before it, which is
        // the first selected one.
        first.setPosition(c.selectionStart() + 1);
        format = first.charFormat();
    } else if (m_removedFormat && m_removedFormat->first == c.position()) {
        format = m_removedFormat->second;
    }
    const int at = c.selectionStart();
    c.insertText(text, format);
    // Any insertion forgets the saved format. Only an empty one, which is a deletion, saves its
    // position and format, and the checker's two-step replacement (empty text, then the new word)
    // depends on this.
    m_removedFormat.reset();
    if (text.isEmpty())
        m_removedFormat = std::make_pair(at, format);
    setCursor(c);
}

}  // namespace dwexspell
