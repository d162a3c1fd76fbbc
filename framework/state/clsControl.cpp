/*
 * Wraps one form control for change tracking. Init checks the control's kind with isTrackedKind,
 * keeps a guarded pointer and the kind, and snapshots comparableValue as the start value.
 * IsControlChanged takes a fresh snapshot and compares the two QVariants. comparableValue reduces
 * each kind to a single value (text, index, check state, item count, RTF or caption), so a check
 * sees only what that value captures.
 */
#include "framework/state/clsControl.h"

#include "framework/richtext/RichTextBox.h"
#include "platform/component/ComError.h"
#include "platform/ui/widgets/CodePickerControl.h"
#include "platform/ui/widgets/DatePickerControl.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTreeWidget>

namespace framework {

namespace {

// A check box's value as the platform numbers it: 0 unchecked, 1 checked, 2 greyed.
int checkBoxValue(const QCheckBox& box)
{
    switch (box.checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

}  // namespace

bool clsControl::isTrackedKind(ControlKind kind)
{
    switch (kind) {
    case ControlKind::TextBox:
    case ControlKind::ComboBox:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::DatePicker:
    case ControlKind::MaskedEdit:
    case ControlKind::ListBox:
    case ControlKind::ListView:
    case ControlKind::CodePicker:
    case ControlKind::RichTextBox:
    case ControlKind::Label:
    case ControlKind::CommandButton:
        return true;
    default:
        return false;
    }
}

QVariant clsControl::comparableValue(const QWidget& control, ControlKind kind)
{
    // A non-const pointer to the same control, handed only to the date and code picker accessors.
    auto* widget = const_cast<QWidget*>(&control);
    switch (kind) {
    case ControlKind::TextBox:
        // A TextBox is read as a QPlainTextEdit when it is one; otherwise it is taken to be a
        // QLineEdit.
        if (auto* plain = qobject_cast<const QPlainTextEdit*>(&control))
            return plain->toPlainText();
        return static_cast<const QLineEdit&>(control).text();
    case ControlKind::MaskedEdit:
        return static_cast<const QLineEdit&>(control).text();
    case ControlKind::ComboBox: {
        // A combo with an edit part is judged by its text, a drop-down list by its selection.
        const auto& box = static_cast<const QComboBox&>(control);
        return box.isEditable() ? QVariant(box.currentText()) : QVariant(box.currentIndex());
    }
    case ControlKind::CheckBox:
        return checkBoxValue(static_cast<const QCheckBox&>(control));
    case ControlKind::OptionButton:
        return static_cast<const QAbstractButton&>(control).isChecked();
    case ControlKind::DatePicker:
        return ui::asDatePicker(widget)->Value();
    case ControlKind::ListBox:
        // List boxes and list views compare their entry count only. A list of 3 entries with one
        // entry replaced still counts 3, so it is unchanged.
        return static_cast<const QListWidget&>(control).count();
    case ControlKind::ListView:
        return static_cast<const QTreeWidget&>(control).topLevelItemCount();
    case ControlKind::CodePicker:
        return ui::asCodePicker(widget)->CodeBoxText();
    case ControlKind::RichTextBox:
        return RichTextBox::TextRTF(static_cast<const QTextEdit&>(control));
    case ControlKind::Label:
        return static_cast<const QLabel&>(control).text();
    case ControlKind::CommandButton:
        return static_cast<const QAbstractButton&>(control).text();
    default:
        return {};
    }
}

void clsControl::Init(QWidget& control)
{
    const ControlKind kind = controlKind(control);
    // Raises before any member is assigned. A fresh entry whose Init fails therefore keeps a null
    // control, and IsControlChanged reports false for it.
    if (!isTrackedKind(kind))
        throw com::ComError(com::errors::InvalidProcedureCall, QStringLiteral("clsControl"),
                            QStringLiteral("Invalid Control Type"));
    m_control = &control;
    m_kind = kind;
    m_startValue = comparableValue(control, kind);
}

bool clsControl::IsControlChanged()
{
    // The QPointer is null for an entry never initialised, and also once the control has been
    // destroyed.
    if (!m_control)
        return false;
    // The last value read is kept in m_currentValue; only the start value decides the result.
    m_currentValue = comparableValue(*m_control, m_kind);
    // Plain QVariant equality. A start of "Smith" and a current "smith" differ, so this counts as
    // changed.
    return m_currentValue != m_startValue;
}

}  // namespace framework
