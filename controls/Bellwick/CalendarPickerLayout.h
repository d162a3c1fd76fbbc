#pragma once

#include <QRectF>

namespace bellwick {

// The edit box and the button area of the calendar picker, in the control's inner units.
struct CalendarPickerLayout {
    // Where the parts lie before the first layout pass.
    QRectF edit{150, 360, 1290, 300};
    QRectF button{1440, 360, 300, 300};

    // Fills the inner area less the border allowance (bx, by): the edit box from the left edge,
    // the button area, keeping its width, at the right. Moves nothing, and returns false, when
    // that area is 200 units or less across or high.
    bool arrange(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight, double bx, double by);
};

}  // namespace bellwick
