#pragma once

#include <QString>

namespace adodb {

// Reads a quoted run that starts just after its opening quote, where a doubled closing
// character stands for one. Returns the index after the closing character, or -1 when the
// run is never closed.
qsizetype ReadQuoted(const QString& text, qsizetype from, QChar close, QString& value);

}  // namespace adodb
