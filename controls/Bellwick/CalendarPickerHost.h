#pragma once

namespace bellwick {

// The host's side of the calendar picker: the event whose answer the control reads back.
class CalendarPickerHost {
public:
    virtual ~CalendarPickerHost() = default;

    // The date box is losing the focus; set Cancel to keep the focus in it.
    virtual void Validate(bool& Cancel) { (void)Cancel; }
};

}  // namespace bellwick
