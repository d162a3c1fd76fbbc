/*
 * Gives size pages one size box. watchSize marks the size as edited on any text change, loadSize
 * fills the box, and checkedSize reads it back and explains a refusal in a message box. Since
 * loadSize sets the text, it can set the edited flag too; clearSizeEdited resets it.
 */
#include "controls/Vindle/BoxSizePage.h"

#include "platform/ui/UiService.h"

#include <QLineEdit>
#include <cmath>

namespace vindle {

void BoxSizePage::watchSize(QLineEdit* sizeBox)
{
    m_sizeBox = sizeBox;
    connect(sizeBox, &QLineEdit::textChanged, this, [this] { m_sizeEdited = true; });
}

void BoxSizePage::loadSize(float share)
{
    // Seven significant digits suit a float: 0.2f shows as "0.2" rather than its longer double
    // form.
    m_sizeBox->setText(QString::number(double(share), 'g', 7));
}

std::optional<float> BoxSizePage::checkedSize(const QString& title) const
{
    bool isNumber = false;
    const double size = m_sizeBox->text().trimmed().toDouble(&isNumber);
    const int style = ui::MsgBox::OKOnly | ui::MsgBox::Exclamation;
    // Rejects text that is not a number, and also infinities and NaN.
    if (!isNumber || !std::isfinite(size)) {
        ui::UiService::current().msgBox(QStringLiteral("Invalid size value"), style, title);
        return std::nullopt;
    }
    if (size > 1.0 || size < 0.0) {
        ui::UiService::current().msgBox(QStringLiteral("Size value is ranged from 0.0 - 1.0"), style, title);
        return std::nullopt;
    }
    return static_cast<float>(size);
}

}  // namespace vindle
