/*
 * Property page for a CodeFilePicker's description box. It loads the first selected control's
 * description text, enabled state, box size and AutoGetCode setting, and writes them back on
 * apply. The size is checked before anything is written.
 */
#include "controls/Vindle/pgDescBox.h"

#include "controls/Vindle/CodeFilePicker.h"
#include "ui_pgDescBox.h"

namespace vindle {

pgDescBox::pgDescBox(QWidget* parent) : BoxSizePage(parent), m_ui(std::make_unique<Ui::pgDescBox>())
{
    m_ui->setupUi(this);
    watchEdits({m_ui->txtDescText, m_ui->chkEnableDesc, m_ui->txtSize, m_ui->chkAutoGetDesc});
    watchSize(m_ui->txtSize);
}

pgDescBox::~pgDescBox() = default;

void pgDescBox::SelectionChanged()
{
    const CodeFilePicker& control = *firstControl();
    m_ui->txtDescText->setText(control.DescriptionBoxText());
    loadSize(control.DescriptionBoxSize());
    m_ui->chkAutoGetDesc->setChecked(control.AutoGetCode());
    m_ui->chkEnableDesc->setChecked(control.EnabledDescriptionBox());
    clearSizeEdited();
}

bool pgDescBox::ApplyChanges()
{
    if (!firstControl())
        return true;
    // A size entry that checkedSize rejects makes ApplyChanges return false before any setter
    // runs, so the control keeps all its old values.
    const std::optional<float> size = checkedSize(QStringLiteral("Description Box Property"));
    if (!size)
        return false;
    CodeFilePicker& control = *firstControl();
    control.SetAutoGetCode(m_ui->chkAutoGetDesc->isChecked());
    control.SetDescriptionBoxText(m_ui->txtDescText->text());
    control.SetEnabledDescriptionBox(m_ui->chkEnableDesc->isChecked());
    // The size is written only when it was edited, so an untouched size field never overwrites the
    // control's own value.
    if (SizeEdited())
        control.SetDescriptionBoxSize(*size);
    clearSizeEdited();
    return true;
}

}  // namespace vindle
