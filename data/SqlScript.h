#pragma once

#include <QString>
#include <QStringList>

namespace datalayout {

// Reads the statements of a schema or rows file: statements end with ';', "--" starts a comment
// that runs to the end of the line, and neither counts inside a '...' literal ('' is a quote).
class SqlScript {
public:
    // The statements of a script text, trimmed, in order; empty statements are dropped.
    // Raises com::ComError when a literal is left open.
    static QStringList Statements(const QString& text);
    // The statements of a UTF-8 file; raises com::ComError when it cannot be read.
    static QStringList FromFile(const QString& path);
};

}  // namespace datalayout
