#pragma once

#include "libraries/DwexSpell/TextBox.h"

#include <QPointer>
#include <QTextCharFormat>
#include <memory>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QTextEdit;
class QWidget;

namespace dwexspell {

// A TextBox over a Qt text widget: QLineEdit (text box), QTextEdit (rich text box) or
// QPlainTextEdit. A replacement in a rich text box takes the formatting of the word it replaces.
class CTextBoxAdapter : public TextBox {
public:
    // nullptr for no widget; raises 438 for a widget that is no text box.
    static std::unique_ptr<TextBox> Wrap(QWidget* widget);

    explicit CTextBoxAdapter(QLineEdit* edit);
    explicit CTextBoxAdapter(QTextEdit* edit);
    explicit CTextBoxAdapter(QPlainTextEdit* edit);

    QString Text() const override;
    qsizetype SelStart() const override;
    void SetSelStart(qsizetype start) override;
    void SetSelLength(qsizetype length) override;
    QString SelText() const override;
    void SetSelText(const QString& text) override;

private:
    QTextCursor cursor() const;
    void setCursor(const QTextCursor& cursor);
    QWidget* widget() const;

    QPointer<QLineEdit> m_line;
    QPointer<QTextEdit> m_rich;
    QPointer<QPlainTextEdit> m_plain;
    // Emptying a selection and then typing at its place keeps the removed text's format.
    std::optional<std::pair<int, QTextCharFormat>> m_removedFormat;
};

}  // namespace dwexspell
