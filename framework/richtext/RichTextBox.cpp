#include "framework/richtext/RichTextBox.h"

#include "framework/richtext/RtfReader.h"
#include "framework/richtext/RtfWriter.h"

namespace framework {

RichTextBox::RichTextBox(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(true);
    // Tab moves on to the next field of the form, as it does from every other box.
    setTabChangesFocus(true);
}

QString RichTextBox::TextRTF() const
{
    return TextRTF(*this);
}

void RichTextBox::SetTextRTF(const QString& value)
{
    SetTextRTF(*this, value);
}

QString RichTextBox::TextRTF(const QTextEdit& box)
{
    return RtfWriter::write(*box.document());
}

void RichTextBox::SetTextRTF(QTextEdit& box, const QString& value)
{
    RtfReader::read(value, *box.document());
}

}  // namespace framework
