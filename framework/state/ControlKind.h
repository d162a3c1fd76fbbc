#pragma once

#include <QString>
#include <optional>

class QObject;
class QWidget;

namespace framework {

// What a form control is to the control-state engine and the change tracker. Each kind is one
// recognisable widget class; a list view and a tree view are told apart by their classes
// (ListView, TreeView), a file list box from a list box and a masked edit box from a text box
// likewise (FileListBox, MaskedEditBox).
enum class ControlKind {
    Other,  // left alone: tree views, pictures, progress bars, calendars, tab pages, ...
    TextBox,  // QLineEdit, QPlainTextEdit
    OptionButton,  // QRadioButton
    ComboBox,  // QComboBox
    ListView,  // ListView
    Frame,  // QGroupBox
    CommandButton,  // QPushButton
    CheckBox,  // QCheckBox
    MaskedEdit,  // MaskedEditBox
    TabbedDialog,  // QTabWidget
    CodePicker,  // a widget offering ui::CodePickerControl
    DatePicker,  // a widget offering ui::DatePickerControl
    Label,  // QLabel
    FileListBox,  // FileListBox
    RichTextBox,  // QTextEdit (RichTextBox)
    Toolbar,  // QToolBar
    ListBox,  // QListWidget
};

ControlKind controlKind(const QWidget& control);

// The control's Tag: the dynamic property "tag" that the form's .ui file sets; empty when unset.
QString controlTag(const QObject& control);
// The control's index in its control array: the dynamic property "index"; none when unset.
std::optional<int> controlIndex(const QObject& control);

}  // namespace framework
