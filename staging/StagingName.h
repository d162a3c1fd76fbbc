#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace staging {

// Whether a name can be a table or column name of the staging database as it stands, unquoted:
// letters, digits and underscores, beginning with a letter.
inline bool IsStagingName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Whether a name is that of a table the program keeps in the staging database itself (its code
// types, translation items and run log), compared without letter case. No staging table
// definition may make, rebuild or drop such a table: the data in it is the program's own.
inline bool IsProgramTableName(const QString& name)
{
    static const QStringList programTables{
        QStringLiteral("types"), QStringLiteral("codetrans"), QStringLiteral("IBATCH"), QStringLiteral("ifile"),
        QStringLiteral("iline"), QStringLiteral("ITABLE"),    QStringLiteral("ifield")};
    return programTables.contains(name.trimmed(), Qt::CaseInsensitive);
}

}  // namespace staging
