#include "framework/state/ControlColor.h"

#include <QComboBox>
#include <QPalette>

namespace framework {

void setControlBackColor(QWidget& control, ui::OleColor colour)
{
    const QColor back = ui::toQColor(colour);
    QPalette palette = control.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, back);
        // A drop-down list without an edit part is drawn as a button.
        if (qobject_cast<QComboBox*>(&control))
            palette.setColor(group, QPalette::Button, back);
    }
    control.setPalette(palette);
}

}  // namespace framework
