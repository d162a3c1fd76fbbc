#pragma once

#include "platform/ui/widgets/OleColor.h"

class QWidget;

namespace framework {

// Gives a control its back colour in every colour group, so a disabled control keeps the colour
// of its mode instead of the style's disabled grey.
void setControlBackColor(QWidget& control, ui::OleColor colour);

}  // namespace framework
