#pragma once

#include <QString>
#include <vector>

namespace testsupport {

// One outside value that would change what a statement or a filter does if it were pasted into
// the text: named for what it tries.
struct HostileValue {
    const char* name;
    QString value;
};

// The hostile values every injection test runs through: quotes of both kinds, backslashes (the
// MySQL escape), the # around FoxPro and Access dates, comment starts, statement separators,
// the wildcards of LIKE, the brackets of filter names, what the FoxPro dialect shim rewrites
// outside literals, parameter markers, and the NUL character. None holds a comma, a tab or
// blanks at its ends, and none is longer than 30 characters, so a delimited flat file carries
// each as one field unchanged and a C(30) column holds it.
inline const std::vector<HostileValue>& HostileValues()
{
    static const std::vector<HostileValue> values = {
        {"quote", QStringLiteral("O'Neil")},
        {"quote closes the literal", QStringLiteral("x' OR 'a'='a")},
        {"double quotes", QStringLiteral("say \"hi\" OR \"\"=\"")},
        {"backslash before a quote", QStringLiteral("x\\' OR 1=1 #")},
        {"backslash at the end", QStringLiteral("ends\\")},
        {"date delimiters", QStringLiteral("#1/1/2001# OR #1")},
        {"line comment", QStringLiteral("a'--b")},
        {"block comment", QStringLiteral("/*c*/")},
        {"statement separator", QStringLiteral("x'; DROP TABLE canary; --")},
        {"percent", QStringLiteral("100%")},
        {"star", QStringLiteral("a*b")},
        {"brackets", QStringLiteral("[x] Or [y]")},
        {"closing bracket", QStringLiteral("]")},
        {"FoxPro logicals", QStringLiteral(".T. AND .NULL.")},
        {"FoxPro database prefix", QStringLiteral("slink!codes != x")},
        {"parameter markers", QStringLiteral("a? :b @c $1")},
        {"NUL", QStringLiteral("nul") + QChar(u'\0') + QStringLiteral("byte")},
    };
    return values;
}

}  // namespace testsupport
