#pragma once

#include <QList>

class QWidget;

namespace framework {

// The controls of a form in their collection order, which is the order of the form's .ui file:
// each control once, the controls inside frames and tab pages right after their container. The
// parts of a control (a combo box's edit box, a picker's boxes, a list's scroll bars) and the
// plain widgets that only hold a layout or a tab page are not controls of the form.
QList<QWidget*> formControls(const QWidget& form);

}  // namespace framework
