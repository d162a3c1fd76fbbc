/*
 * Applies a mode to a form's controls: SetFormControls packs its arguments into a Mode and passes
 * each non-null control to applyToControl, which branches on controlKind and then on the control's
 * Tag. Each control runs inside runTrapped, so a failure ends the walk there. Frames tagged
 * "frame" read their caption from one function-local static array of three strings, which
 * SetFrameCaption fills and ClearFrameCaptions empties. SetListSelection is separate: it colours
 * one tree row and reports its position.
 */
#include "framework/state/ControlStateEngine.h"

#include "framework/state/ActiveFormHook.h"
#include "framework/state/ControlColor.h"
#include "framework/state/ControlKind.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/state/FormControls.h"
#include "framework/controls/ListView.h"
#include "platform/ui/widgets/CodePickerControl.h"
#include "platform/ui/widgets/DatePickerControl.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidgetItem>

#include <array>

namespace framework {

namespace {

// Passed to runTrapped as the class name, with "SetFormControls" as the method name.
const QString kClassName = QStringLiteral("clsAllForms");
const QString kSec = QStringLiteral("sec");

// A function-local static, built on first use; slot i holds the caption of frame index i.
std::array<QString, ControlStateEngine::FrameCaptionCount>& storedCaptions()
{
    static std::array<QString, ControlStateEngine::FrameCaptionCount> captions;
    return captions;
}

// The arguments of one SetFormControls call.
struct Mode {
    bool enable;
    bool clear;
    ui::OleColor controlColor;
    // Used only by the list view tagged "view"; every other coloured control takes controlColor.
    ui::OleColor listColor;
};

// Controls with these tags follow mode.enable directly; several kinds give other tags the inverse
// or leave them alone.
bool isInputTag(const QString& tag)
{
    return tag.isEmpty() || tag == kSec;
}

// QLineEdit and QPlainTextEdit share no clear() base, hence the two casts; any other widget is
// left as it is.
void clearText(QWidget& box)
{
    if (auto* line = qobject_cast<QLineEdit*>(&box))
        line->clear();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(&box))
        plain->clear();
}

// An option button in an exclusive group refuses to be switched off on its own.
void uncheckOption(QAbstractButton& option)
{
    QButtonGroup* const group = option.group();
    const bool groupExclusive = group && group->exclusive();
    const bool autoExclusive = option.autoExclusive();
    // Both kinds of exclusivity are lifted, then each is restored as it was, so only the checked
    // state changes.
    if (groupExclusive)
        group->setExclusive(false);
    option.setAutoExclusive(false);
    option.setChecked(false);
    option.setAutoExclusive(autoExclusive);
    if (groupExclusive)
        group->setExclusive(true);
}

void applyToComboBox(QComboBox& box, const QString& tag, const Mode& mode)
{
    if (isInputTag(tag)) {
        box.setEnabled(mode.enable);
        setControlBackColor(box, mode.controlColor);
    } else {
        // Any other tag reverses the mode: the box is usable when input is disabled, and its
        // colour is not touched.
        box.setEnabled(!mode.enable);
    }
    // Only a disabling call clears; a "special" box keeps its choice. Example: a box of three
    // items goes to index 0, an empty one to -1.
    if (!mode.enable && mode.clear && tag != QLatin1String("special"))
        box.setCurrentIndex(box.count() > 0 ? 0 : -1);
}

void applyToListView(ListView& list, const QString& tag, const Mode& mode)
{
    // The record list works against the mode: hot tracking while input is disabled, the list
    // colour, focus only when a form is active, and never emptied.
    if (tag == QLatin1String("view")) {
        list.SetHotTracking(!mode.enable);
        setControlBackColor(list, mode.listColor);
        if (!mode.enable && ActiveFormHook::activeForm())
            list.setFocus();
        return;
    }
    // Any other list view follows the mode and is emptied when clearing.
    list.SetHotTracking(mode.enable);
    setControlBackColor(list, mode.controlColor);
    if (mode.clear)
        list.clear();
}

void applyToFrame(QGroupBox& frame, const QString& tag, const Mode& mode)
{
    if (tag == QLatin1String("frame")) {
        // A frame outside a control array, or of index 3 and up, keeps its caption.
        const QString caption = ControlStateEngine::StoredFrameCaption(controlIndex(frame).value_or(-1));
        if (!caption.isEmpty())
            frame.setTitle(caption);
    } else if (tag == QLatin1String("tree")) {
        // A "tree" frame is enabled exactly when input is disabled; frames with other tags are
        // untouched.
        frame.setEnabled(!mode.enable);
    }
}

void applyToControl(QWidget& control, const Mode& mode)
{
    const QString tag = controlTag(control);
    switch (controlKind(control)) {
    case ControlKind::TextBox:
        // Tags "ccv" and "ss" follow the mode too, but "ss" keeps its colour; a text box with any
        // other tag is not touched.
        if (isInputTag(tag) || tag == QLatin1String("ccv") || tag == QLatin1String("ss")) {
            control.setEnabled(mode.enable);
            if (tag != QLatin1String("ss"))
                setControlBackColor(control, mode.controlColor);
            if (mode.clear)
                clearText(control);
        }
        break;
    case ControlKind::OptionButton:
        control.setEnabled(mode.enable);
        if (mode.clear)
            uncheckOption(static_cast<QAbstractButton&>(control));
        break;
    case ControlKind::ComboBox:
        applyToComboBox(static_cast<QComboBox&>(control), tag, mode);
        break;
    case ControlKind::ListView:
        applyToListView(static_cast<ListView&>(control), tag, mode);
        break;
    case ControlKind::Frame:
        applyToFrame(static_cast<QGroupBox&>(control), tag, mode);
        break;
    case ControlKind::CommandButton:
        // Input-tagged buttons follow the mode; all others get the reverse.
        control.setEnabled(isInputTag(tag) ? mode.enable : !mode.enable);
        break;
    case ControlKind::CheckBox:
        // A "special" check box gets the reverse state and is never cleared.
        if (tag == QLatin1String("special")) {
            control.setEnabled(!mode.enable);
        } else {
            control.setEnabled(mode.enable);
            if (mode.clear)
                static_cast<QCheckBox&>(control).setCheckState(Qt::Unchecked);
        }
        break;
    case ControlKind::MaskedEdit:
        control.setEnabled(mode.enable);
        setControlBackColor(control, mode.controlColor);
        // The Tag of a masked edit box holds its empty text.
        if (mode.clear)
            static_cast<QLineEdit&>(control).setText(tag);
        break;
    case ControlKind::TabbedDialog:
        // Every call shows the first page, whatever the mode.
        static_cast<QTabWidget&>(control).setCurrentIndex(0);
        break;
    case ControlKind::CodePicker: {
        // Non-null: controlKind reached this case through the same asCodePicker lookup.
        ui::CodePickerControl* picker = ui::asCodePicker(&control);
        picker->SetEnabled(mode.enable);
        picker->SetCodeBackColor(mode.controlColor);
        picker->SetDescriptionBackColor(mode.controlColor);
        if (mode.clear) {
            picker->SetCodeBoxText(QString());
            picker->SetDescriptionBoxText(QString());
        }
        break;
    }
    case ControlKind::DatePicker: {
        ui::DatePickerControl* picker = ui::asDatePicker(&control);
        picker->SetEnabled(mode.enable);
        picker->SetBackColor(mode.controlColor);
        if (mode.clear)
            picker->SetValue(QStringLiteral("  /  /  "));
        break;
    }
    case ControlKind::Label:
        // Labels tagged anything else lose their caption on every call, clearing or not.
        if (!isInputTag(tag) && tag != QLatin1String("cc") && tag != QLatin1String("zz"))
            static_cast<QLabel&>(control).clear();
        break;
    case ControlKind::FileListBox:
        if (isInputTag(tag)) {
            control.setEnabled(mode.enable);
            setControlBackColor(control, mode.controlColor);
        }
        break;
    case ControlKind::RichTextBox:
        control.setEnabled(mode.enable);
        setControlBackColor(control, mode.controlColor);
        if (mode.clear)
            static_cast<QTextEdit&>(control).clear();
        break;
    case ControlKind::Toolbar:
        // Only a toolbar with some Tag follows the mode; an untagged one is left alone.
        if (!tag.isEmpty())
            control.setEnabled(mode.enable);
        break;
    case ControlKind::ListBox:
    case ControlKind::Other:
        break;  // tree views, list boxes and the rest are left alone
    }
}

}  // namespace

void ControlStateEngine::SetFormControls(const QList<QWidget*>& controls, bool blnEnableControl, bool blnClearControl,
                                         ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool)
{
    const Mode mode{blnEnableControl, blnClearControl, lngControlColor, lngListViewColor};
    for (QWidget* control : controls) {
        if (!control)
            continue;
        // The lambda always returns true, so applied is false only when runTrapped reports a
        // failure.
        const bool applied = runTrapped(QStringLiteral("SetFormControls"), kClassName, false, [&] {
            applyToControl(*control, mode);
            return true;
        });
        // Returning here leaves every later control in its previous state.
        if (!applied)
            return;
    }
}

void ControlStateEngine::SetFormControls(const QWidget& form, bool blnEnableControl, bool blnClearControl,
                                         ui::OleColor lngControlColor, ui::OleColor lngListViewColor, bool blnEditMode)
{
    SetFormControls(formControls(form), blnEnableControl, blnClearControl, lngControlColor, lngListViewColor,
                    blnEditMode);
}

void ControlStateEngine::SetFrameCaption(const QString& strFameZero, const QString& strFrameOne,
                                         const QString& strFrameTwo)
{
    const std::array<const QString*, FrameCaptionCount> captions{&strFameZero, &strFrameOne, &strFrameTwo};
    for (int i = 0; i < FrameCaptionCount; ++i) {
        // Example: SetFrameCaption("", "B") keeps captions 0 and 2 and sets caption 1 to "B".
        if (!captions[i]->isEmpty())
            storedCaptions()[i] = *captions[i];
    }
}

QString ControlStateEngine::StoredFrameCaption(int index)
{
    // A frame with no index arrives as -1 and gets an empty caption, so it keeps its title.
    return index >= 0 && index < FrameCaptionCount ? storedCaptions()[index] : QString();
}

void ControlStateEngine::ClearFrameCaptions()
{
    storedCaptions().fill(QString());
}

qint16 ControlStateEngine::SetListSelection(bool blnRed, QTreeWidgetItem& lvwItem)
{
    const QColor colour = blnRed ? QColor(255, 0, 0) : QColor(0, 0, 0);
    // The item's text and each of its sub-items.
    const int columns = qMax(1, lvwItem.columnCount());
    for (int column = 0; column < columns; ++column)
        lvwItem.setForeground(column, colour);
    QTreeWidget* const list = lvwItem.treeWidget();
    // A child row has top-level index -1 and so returns 0; the third top-level row returns 3.
    return list ? qint16(list->indexOfTopLevelItem(&lvwItem) + 1) : qint16(0);
}

void ControlStateEngine::SetMenuAndCaption(bool)
{
}

}  // namespace framework
