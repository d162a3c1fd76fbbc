#pragma once

#include <QRegularExpression>
#include <QString>

namespace staging {

// Whether a name can be a table or column name of the staging database as it stands, unquoted:
// letters, digits and underscores, beginning with a letter.
inline bool IsStagingName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

}  // namespace staging
