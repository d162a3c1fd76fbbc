/*
 * A line edit that differs from a text box only by its class.
 */
#include "framework/controls/MaskedEditBox.h"

namespace framework {

MaskedEditBox::MaskedEditBox(QWidget* parent)
    : QLineEdit(parent)
{
}

}  // namespace framework
