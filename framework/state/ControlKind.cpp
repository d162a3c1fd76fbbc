/*
 * Maps a widget to the ControlKind the state engine branches on by trying casts in a fixed order
 * and returning the first match, Other when none matches. controlTag and controlIndex read the
 * "tag" and "index" dynamic properties and never change the control.
 */
#include "framework/state/ControlKind.h"

#include "framework/controls/FileListBox.h"
#include "framework/controls/ListView.h"
#include "framework/controls/MaskedEditBox.h"
#include "platform/ui/widgets/CodePickerControl.h"
#include "platform/ui/widgets/DatePickerControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QVariant>

namespace framework {

ControlKind controlKind(const QWidget& control)
{
    // The pickers and the subclasses come before the Qt classes they derive from.
    auto* widget = const_cast<QWidget*>(&control);
    if (ui::asCodePicker(widget))
        return ControlKind::CodePicker;
    if (ui::asDatePicker(widget))
        return ControlKind::DatePicker;
    if (qobject_cast<const MaskedEditBox*>(&control))
        return ControlKind::MaskedEdit;
    // A masked edit box returned above, and the engine also treats it as a QLineEdit, so only
    // plain line edits get here.
    if (qobject_cast<const QLineEdit*>(&control) || qobject_cast<const QPlainTextEdit*>(&control))
        return ControlKind::TextBox;
    if (qobject_cast<const QRadioButton*>(&control))
        return ControlKind::OptionButton;
    if (qobject_cast<const QComboBox*>(&control))
        return ControlKind::ComboBox;
    if (qobject_cast<const ListView*>(&control))
        return ControlKind::ListView;
    if (qobject_cast<const QGroupBox*>(&control))
        return ControlKind::Frame;
    if (qobject_cast<const QPushButton*>(&control))
        return ControlKind::CommandButton;
    if (qobject_cast<const QCheckBox*>(&control))
        return ControlKind::CheckBox;
    if (qobject_cast<const QTabWidget*>(&control))
        return ControlKind::TabbedDialog;
    if (qobject_cast<const QLabel*>(&control))
        return ControlKind::Label;
    // Tested ahead of the QListWidget check, so that check only sees the remaining list boxes.
    if (qobject_cast<const FileListBox*>(&control))
        return ControlKind::FileListBox;
    // QPlainTextEdit was sorted as a text box above, so every QTextEdit reaching here is a rich
    // text box.
    if (qobject_cast<const QTextEdit*>(&control))
        return ControlKind::RichTextBox;
    if (qobject_cast<const QToolBar*>(&control))
        return ControlKind::Toolbar;
    if (qobject_cast<const QListWidget*>(&control))
        return ControlKind::ListBox;
    return ControlKind::Other;
}

QString controlTag(const QObject& control)
{
    // An unset property gives an invalid QVariant, whose string is empty.
    return control.property("tag").toString();
}

std::optional<int> controlIndex(const QObject& control)
{
    const QVariant index = control.property("index");
    bool ok = false;
    const int value = index.toInt(&ok);
    // Example: an index of 2, or the text "2", gives 2; text such as "a" fails the conversion and
    // gives none.
    if (!index.isValid() || !ok)
        return std::nullopt;
    return value;
}

}  // namespace framework
