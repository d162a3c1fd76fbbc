#pragma once

#include <QLineEdit>

namespace framework {

// A masked edit box: a line edit whose input mask the form sets. Its class is what sets it
// apart from a text box; its Tag holds the empty text it is cleared to, such as "(   )   -".
class MaskedEditBox : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEditBox(QWidget* parent = nullptr);
};

}  // namespace framework
