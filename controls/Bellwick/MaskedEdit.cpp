/*
 * Turns a mask written in the masked edit box's syntax into a QLineEdit input mask, and keeps a
 * list of slots, one for each shown position. SetText, ClipText and EmptyForm walk these slots
 * position by position. SetMask rebuilds both the slots and the input mask in one pass; applyMask
 * then installs the input mask with the prompt character after ';', or removes it when there are
 * no slots. Every refusal throws before the box changes: SetPromptChar and SetMaxLength check
 * their value first, and SetText builds its text aside.
 */
#include "controls/Bellwick/MaskedEdit.h"

#include "platform/component/ComError.h"

namespace bellwick {

namespace {

// Every refusal in this file throws the same invalid-property-value ComError, tagged with the
// control's name, instead of returning a status.
[[noreturn]] void refuse()
{
    throw com::ComError(com::errors::InvalidPropertyValue, QStringLiteral("MaskedEdit"));
}

// Placeholders mark input positions. Every other character is a fixed position, except '>', '<'
// and '\', which SetMask handles before it asks.
bool isPlaceholder(QChar ch)
{
    return QStringLiteral("#9?Aa&C").contains(ch);
}

// The input-mask letter that takes the same characters, every position optional so that a
// half-typed box stays editable.
QChar qtPlaceholder(QChar ch)
{
    switch (ch.unicode()) {
    case '#': case '9': return QLatin1Char('0');
    case '?': return QLatin1Char('a');
    case 'A': case 'a': return QLatin1Char('n');
    default: return QLatin1Char('x');
    }
}

// These characters are special in QLineEdit's input-mask syntax, so a fixed character among them
// is escaped to show as it is. For example, '#x' becomes '0\x', and a fixed ';' cannot end the
// mask early.
bool isQtMaskLetter(QChar ch)
{
    return QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};").contains(ch);
}

}  // namespace

MaskedEdit::MaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    // The default limit of 64 is applied at once, so an unmasked box is limited before any
    // SetMaxLength call.
    setMaxLength(m_maxLength);
}

void MaskedEdit::SetMask(const QString& value)
{
    m_mask = value;
    // The slots and the input mask are rebuilt from scratch. A mask of only blanks leaves both
    // empty, which turns masking off.
    m_slots.clear();
    m_inputMask.clear();
    if (!value.trimmed().isEmpty()) {
        for (qsizetype i = 0; i < value.size(); ++i) {
            const QChar ch = value.at(i);
            // Case switches go into the input mask only. They take no shown position, so they add
            // no slot, and the slots stay aligned with the shown characters.
            if (ch == QLatin1Char('>') || ch == QLatin1Char('<')) {
                m_inputMask += ch;
            } else if (ch == QLatin1Char('\\') && i + 1 < value.size()) {
                const QChar literal = value.at(++i);
                m_slots.append({literal, false});
                m_inputMask += QLatin1Char('\\');
                m_inputMask += literal;
            } else if (isPlaceholder(ch)) {
                m_slots.append({ch, true});
                m_inputMask += qtPlaceholder(ch);
            } else {
                m_slots.append({ch, false});
                if (isQtMaskLetter(ch))
                    m_inputMask += QLatin1Char('\\');
                m_inputMask += ch;
            }
        }
    }
    applyMask();
}

void MaskedEdit::applyMask()
{
    // MaxLength only governs the unmasked box, because SetMaxLength skips the line edit while a
    // mask is on. So the stored value is put back here when the mask goes.
    if (m_slots.isEmpty()) {
        setInputMask(QString());
        setMaxLength(m_maxLength);
        return;
    }
    // With prompt '_', the mask '##/##' becomes '00/00;_'.
    setInputMask(m_inputMask + QLatin1Char(';') + m_prompt);
}

void MaskedEdit::SetPromptChar(const QString& value)
{
    if (value.size() != 1)
        refuse();
    m_prompt = value.front();
    // The text shown under the old prompt is captured before applyMask installs the new one, then
    // handed back to the line edit while a mask is on.
    const QString shown = Text();
    applyMask();
    if (HasMask())
        QLineEdit::setText(shown);
}

void MaskedEdit::SetMaxLength(qint16 value)
{
    if (value < 0)
        refuse();
    m_maxLength = value;
    // While a mask is on, the value is only stored. It reaches the line edit when applyMask later
    // finds no slots.
    if (!HasMask())
        setMaxLength(value);
}

bool MaskedEdit::accepts(const Slot& slot, QChar ch) const
{
    // A fixed position takes only its own character. An input position also takes a space or the
    // prompt character, both meaning an empty position.
    if (!slot.input)
        return ch == slot.ch;
    if (ch == m_prompt || ch == QLatin1Char(' '))
        return true;
    switch (slot.ch.unicode()) {
    case '#': case '9': return ch.isDigit();
    case '?': return ch.isLetter();
    case 'A': case 'a': return ch.isLetterOrNumber();
    default: return ch.isPrint();
    }
}

QString MaskedEdit::Text() const
{
    return HasMask() ? displayText() : text();
}

void MaskedEdit::SetText(const QString& value)
{
    // An empty value goes straight to the line edit, whatever the mask. Any other value needs
    // exactly one character per slot, so for '##/##' a text of 4 characters is refused.
    if (!HasMask() || value.isEmpty()) {
        QLineEdit::setText(value);
        return;
    }
    if (value.size() != m_slots.size())
        refuse();
    QString shown;
    // Each character is checked before anything reaches the box. For mask '##' the text '1x' is
    // refused at its second position, and the box keeps its old text.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (!accepts(m_slots.at(i), value.at(i)))
            refuse();
        // A space on an input position is stored as the prompt character, so the box shows that
        // position as empty.
        shown += m_slots.at(i).input && value.at(i) == QLatin1Char(' ') ? m_prompt : value.at(i);
    }
    QLineEdit::setText(shown);
}

QString MaskedEdit::ClipText() const
{
    if (!HasMask())
        return text();
    const QString shown = displayText();
    QString clip;
    // Walks the shown text and the slots together and stops at the shorter of the two. It keeps
    // input positions that do not show the prompt: for '##/##' showing '12/3_', the result is
    // '123'.
    for (qsizetype i = 0; i < shown.size() && i < m_slots.size(); ++i) {
        if (m_slots.at(i).input && shown.at(i) != m_prompt)
            clip += shown.at(i);
    }
    return clip;
}

QString MaskedEdit::EmptyForm() const
{
    QString form;
    // For '##/##' with prompt '_', the result is '__/__'.
    for (const Slot& slot : m_slots)
        form += slot.input ? m_prompt : slot.ch;
    return form;
}

}  // namespace bellwick
