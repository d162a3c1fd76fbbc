#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

namespace bellwick {

// A text box with an input mask in the masked edit box's own syntax: "#" and "9" digits, "?"
// letters, "A" and "a" letters or digits, "&" and "C" any character, ">" and "<" upper and lower
// case, "\" the next character as it stands, anything else a fixed character. Empty positions
// show the prompt character. Without a mask it is a plain box of at most MaxLength characters.
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(QWidget* parent = nullptr);

    QString Mask() const { return m_mask; }
    void SetMask(const QString& value);
    QString PromptChar() const { return QString(m_prompt); }
    // Refuses (380) anything but one character.
    void SetPromptChar(const QString& value);
    qint16 MaxLength() const { return m_maxLength; }
    // Refuses (380) a negative length.
    void SetMaxLength(qint16 value);
    QString Format() const { return m_format; }
    void SetFormat(const QString& value) { m_format = value; }

    bool HasMask() const { return !m_slots.isEmpty(); }
    // The text as shown: fixed characters and prompt characters included.
    QString Text() const;
    // The empty text empties the box (it shows the mask's empty form); any other text must fit
    // the mask position by position (a space or the prompt character leaves a position empty),
    // else the box is left alone and error 380 is raised.
    void SetText(const QString& value);
    // The text without the mask's fixed characters and without prompt characters.
    QString ClipText() const;
    // The mask with every input position showing the prompt character.
    QString EmptyForm() const;

private:
    struct Slot {
        QChar ch;  // the fixed character, or the placeholder of an input position
        bool input = false;
    };

    void applyMask();
    bool accepts(const Slot& slot, QChar ch) const;

    QString m_mask;
    QList<Slot> m_slots;
    // The line edit's input mask, without its prompt character; made with the slots, from
    // one walk over the mask.
    QString m_inputMask;
    QChar m_prompt = QLatin1Char('_');
    qint16 m_maxLength = 64;
    QString m_format;
};

}  // namespace bellwick
