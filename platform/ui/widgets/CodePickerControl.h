#pragma once

#include "platform/ui/widgets/OleColor.h"

#include <QString>

class QObject;

namespace ui {

// The members of a code picker kind of control (a code box beside a description box) that the
// framework's control-state engine and change tracker drive. A widget offers them by deriving
// from this class; the framework finds them with asCodePicker.
class CodePickerControl {
public:
    virtual ~CodePickerControl() = default;

    virtual bool Enabled() const = 0;
    // Enables or disables the whole control; the control reports the change to its container.
    virtual void SetEnabled(bool value) = 0;
    virtual OleColor CodeBackColor() const = 0;
    virtual void SetCodeBackColor(OleColor value) = 0;
    virtual OleColor DescriptionBackColor() const = 0;
    virtual void SetDescriptionBackColor(OleColor value) = 0;
    virtual QString CodeBoxText() const = 0;
    // The code box keeps the text trimmed of leading and trailing spaces.
    virtual void SetCodeBoxText(const QString& value) = 0;
    virtual QString DescriptionBoxText() const = 0;
    virtual void SetDescriptionBoxText(const QString& value) = 0;
};

inline CodePickerControl* asCodePicker(QObject* control)
{
    return dynamic_cast<CodePickerControl*>(control);
}

}  // namespace ui
