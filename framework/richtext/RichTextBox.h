#pragma once

#include <QString>
#include <QTextEdit>

namespace framework {

// The rich text box of a form (the notes box): a text edit whose content is exchanged as RTF.
class RichTextBox : public QTextEdit {
    Q_OBJECT

public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // The content as RTF, as notes are stored.
    QString TextRTF() const;
    // RTF replaces the content; a text that is no RTF is shown as plain text.
    void SetTextRTF(const QString& value);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& value) { setPlainText(value); }

    // The same for any text edit a form uses as its rich text box.
    static QString TextRTF(const QTextEdit& box);
    static void SetTextRTF(QTextEdit& box, const QString& value);
};

}  // namespace framework
