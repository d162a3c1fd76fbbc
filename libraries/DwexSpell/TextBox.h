#pragma once

#include <QString>

namespace dwexspell {

// The members of a text box the checker works through: its text, and its selection as a
// start, a length and the selected text. Offsets count UTF-16 units from 0.
class TextBox {
public:
    virtual ~TextBox() = default;

    virtual QString Text() const = 0;
    virtual qsizetype SelStart() const = 0;
    // Moves the caret there; nothing stays selected.
    virtual void SetSelStart(qsizetype start) = 0;
    // Selects this many characters from SelStart.
    virtual void SetSelLength(qsizetype length) = 0;
    virtual QString SelText() const = 0;
    // Replaces the selection (or inserts at the caret); the caret ends after the new text.
    virtual void SetSelText(const QString& text) = 0;
};

}  // namespace dwexspell
