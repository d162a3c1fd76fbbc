/*
 * Tracks a page's changed flag and its selected controls; watched input edits raise the flag and
 * the sheet clears it after applying.
 */
#include "controls/Vindle/PropertyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace vindle {

void PropertyPage::SetChanged(bool value)
{
    // Only a real change emits, so repeated edits signal the sheet once.
    if (value == m_changed)
        return;
    m_changed = value;
    emit ChangedStateChanged(value);
}

void PropertyPage::SetSelectedControls(const QList<CodeFilePicker*>& controls)
{
    m_selected = controls;
    // An empty selection leaves the inputs unloaded.
    if (firstControl())
        SelectionChanged();
}

void PropertyPage::watchEdits(const QList<QWidget*>& inputs)
{
    const auto edited = [this] { SetChanged(true); };
    for (QWidget* input : inputs) {
        // Inputs of any other widget type are never watched.
        if (auto* text = qobject_cast<QLineEdit*>(input))
            connect(text, &QLineEdit::textChanged, this, edited);
        else if (auto* check = qobject_cast<QCheckBox*>(input))
            connect(check, &QCheckBox::toggled, this, edited);
        else if (auto* list = qobject_cast<QComboBox*>(input))
            connect(list, &QComboBox::currentIndexChanged, this, edited);
    }
}

}  // namespace vindle
