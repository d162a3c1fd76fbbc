#pragma once

#include "framework/state/ControlKind.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace framework {

// One control of an editor under change tracking: remembers the control's comparable value at
// registration and tells whether it differs now. The comparable value depends on the kind: the
// text of a text box, masked edit box or editable combo box, the selected index of a drop-down
// list, the value of a check box, option button or date picker, the number of entries of a list
// box or list view, the code of a code picker, the RTF of a rich text box (so a change of
// formatting alone counts), the caption of a label or command button.
class clsControl {
public:
    QVariant StartValue() const { return m_startValue; }
    void SetStartValue(const QVariant& value) { m_startValue = value; }

    // Takes the control and its current value as the start value. Raises error 5 "Invalid
    // Control Type" for a kind the tracker does not know (a tree view, a frame, ...).
    void Init(QWidget& control);
    // Texts compare exactly, case included; numbers by value. A control that no longer exists
    // holds nothing unsaved and counts as unchanged.
    bool IsControlChanged();

    // The value the tracker compares for a control of a known kind.
    static QVariant comparableValue(const QWidget& control, ControlKind kind);
    static bool isTrackedKind(ControlKind kind);

private:
    QVariant m_startValue;
    QVariant m_currentValue;
    QPointer<QWidget> m_control;
    ControlKind m_kind = ControlKind::Other;
};

}  // namespace framework
