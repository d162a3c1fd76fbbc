#include "controls/Bellwick/CalendarPickerLayout.h"

#include <cmath>

namespace bellwick {

bool CalendarPickerLayout::arrange(double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight, double bx,
                                   double by)
{
    const double width = std::round(scaleWidth - bx);
    const double height = std::round(scaleHeight - by);
    if (height <= 200 || width <= 200)
        return false;
    const double editWidth = width - button.width();
    edit = QRectF(scaleLeft, scaleTop, editWidth, height);
    // The button area starts where the edit box ends, also when the inner system does not
    // start at 0.
    button = QRectF(scaleLeft + editWidth, scaleTop, width - editWidth, height);
    return true;
}

}  // namespace bellwick
