#pragma once

#include <QLineEdit>
#include <QString>

namespace framework {

// Whether a box holds a text whole. A box cuts a longer text to its width without a word, and
// the cut text would be stored so: a proposal or a pick that does not fit is not put in it.
inline bool HoldsWhole(const QLineEdit& box, const QString& text)
{
    return text.size() <= box.maxLength();
}

}  // namespace framework
