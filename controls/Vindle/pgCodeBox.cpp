/*
 * Code box property page. It loads the enabled state, automatic description lookup, text and size
 * from the first selected control, and writes them back on apply, writing the size only when it
 * passes the check and was edited.
 */
#include "controls/Vindle/pgCodeBox.h"

#include "controls/Vindle/CodeFilePicker.h"
#include "ui_pgCodeBox.h"

namespace vindle {

pgCodeBox::pgCodeBox(QWidget* parent) : BoxSizePage(parent), m_ui(std::make_unique<Ui::pgCodeBox>())
{
    m_ui->setupUi(this);
    watchEdits({m_ui->txtCodeText, m_ui->chkEnabled, m_ui->txtSize, m_ui->chkAutoGetDesc});
    watchSize(m_ui->txtSize);
}

pgCodeBox::~pgCodeBox() = default;

void pgCodeBox::SelectionChanged()
{
    const CodeFilePicker& control = *firstControl();
    m_ui->chkEnabled->setChecked(control.EnabledCodeBox());
    m_ui->chkAutoGetDesc->setChecked(control.AutoGetDescription());
    m_ui->txtCodeText->setText(control.CodeBoxText());
    loadSize(control.CodeBoxSize());
    // Reset after loading so the size counts as edited only from the user's own typing.
    clearSizeEdited();
}

bool pgCodeBox::ApplyChanges()
{
    // With no selection there is nothing to write, which counts as success.
    if (!firstControl())
        return true;
    const std::optional<float> size = checkedSize(QStringLiteral("Code Box Property"));
    if (!size)
        return false;
    CodeFilePicker& control = *firstControl();
    control.SetEnabledCodeBox(m_ui->chkEnabled->isChecked());
    control.SetAutoGetDescription(m_ui->chkAutoGetDesc->isChecked());
    control.SetCodeBoxText(m_ui->txtCodeText->text());
    // An unedited size is left as the control has it, even though it passed the check.
    if (SizeEdited())
        control.SetCodeBoxSize(*size);
    clearSizeEdited();
    return true;
}

}  // namespace vindle
