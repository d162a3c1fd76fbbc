/*
 * Property page that edits one CodeFilePicker as a whole. SelectionChanged copies the first
 * selected control's code file type, description, field list, show mode, enabled states and tool
 * tip into the widgets. ApplyChanges writes the same seven values back. Each widget that
 * ApplyChanges reads is passed to watchEdits in the constructor.
 */
#include "controls/Vindle/pgCodeFilePicker.h"

#include "controls/Vindle/CodeFilePicker.h"
#include "ui_pgCodeFilePicker.h"

namespace vindle {

pgCodeFilePicker::pgCodeFilePicker(QWidget* parent) : PropertyPage(parent), m_ui(std::make_unique<Ui::pgCodeFilePicker>())
{
    m_ui->setupUi(this);
    // The items are listed in the order of the show mode values, so a combo index and an
    // enumShowControl value convert by a plain cast: index 2 is ShowBoth.
    m_ui->cbCtrl->addItems({QStringLiteral("0 - ShowDiscriptionOnly"), QStringLiteral("1 - ShowCodeOnly"),
                            QStringLiteral("2 - ShowBoth")});
    watchEdits({m_ui->txtCodeType, m_ui->txtCodeDesc, m_ui->txtGetFlds, m_ui->cbCtrl, m_ui->chkEnabled,
                m_ui->chkEnableFldToggle, m_ui->txtToolTip});
}

pgCodeFilePicker::~pgCodeFilePicker() = default;

void pgCodeFilePicker::SelectionChanged()
{
    const CodeFilePicker& control = *firstControl();
    const auto mode = static_cast<int>(control.ShowControl());
    // A mode outside the combo's items, here anything but 0 to 2, raises a ComError instead of
    // leaving the combo without a selection.
    if (mode < 0 || mode >= m_ui->cbCtrl->count())
        throw com::ComError(com::errors::InvalidPropertyValue, QStringLiteral("pgCodeFilePicker"));
    m_ui->cbCtrl->setCurrentIndex(mode);
    m_ui->chkEnabled->setChecked(control.Enabled());
    m_ui->chkEnableFldToggle->setChecked(control.EnabledToggle());
    m_ui->txtCodeType->setText(control.CodeFileType());
    m_ui->txtCodeDesc->setText(control.CodeFileDescription());
    m_ui->txtToolTip->setText(control.ToolTipText());
    m_ui->txtGetFlds->setText(control.GetFields());
}

bool pgCodeFilePicker::ApplyChanges()
{
    // With no control selected there is nothing to write, and the page still reports success.
    if (!firstControl())
        return true;
    CodeFilePicker& control = *firstControl();
    control.SetCodeFileType(m_ui->txtCodeType->text());
    control.SetCodeFileDescription(m_ui->txtCodeDesc->text());
    control.SetShowControl(static_cast<enumShowControl>(m_ui->cbCtrl->currentIndex()));
    control.SetGetFields(m_ui->txtGetFlds->text());
    control.SetEnabled(m_ui->chkEnabled->isChecked());
    control.SetToolTipText(m_ui->txtToolTip->text());
    control.SetEnabledToggle(m_ui->chkEnableFldToggle->isChecked());
    return true;
}

}  // namespace vindle
