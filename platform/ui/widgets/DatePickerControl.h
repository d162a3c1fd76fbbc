#pragma once

#include "platform/ui/widgets/OleColor.h"

#include <QString>

class QObject;

namespace ui {

// The members of a date picker kind of control that the framework's control-state engine and
// change tracker drive. A widget offers them by deriving from this class; the framework finds
// them with asDatePicker.
class DatePickerControl {
public:
    virtual ~DatePickerControl() = default;

    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool value) = 0;
    virtual OleColor BackColor() const = 0;
    virtual void SetBackColor(OleColor value) = 0;
    // The text of the date box, as shown (a masked box's empty form included).
    virtual QString Value() = 0;
    // The empty (or null) text empties the box, showing its mask's empty form when it has a
    // mask; any other text goes into the box as it is.
    virtual void SetValue(const QString& value) = 0;
};

inline DatePickerControl* asDatePicker(QObject* control)
{
    return dynamic_cast<DatePickerControl*>(control);
}

}  // namespace ui
