#include "framework/values/ProperName.h"

#include "framework/values/ErrorTrapHook.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"

#include <bitset>

namespace framework {

QStringList gastrNameDelimiters;

namespace basApplication {

namespace {

const QString kModule = QStringLiteral("basApplication");

const QStringList& standardDelimiters()
{
    static const QStringList delimiters = {QStringLiteral(" "),  QStringLiteral("&"), QStringLiteral("-"),
                                           QStringLiteral("/"),  QStringLiteral("'"), QStringLiteral("#"),
                                           QStringLiteral("\\"), QStringLiteral("(")};
    return delimiters;
}

// Each part between two delimiters gets a capital first letter and, with lowerRest, small
// letters after it; the same as splitting, casing each part and joining, for ASCII text.
void casePartsInPlace(QString& text, QChar delimiter, bool lowerRest)
{
    bool atStart = true;
    for (QChar& c : text) {
        if (c == delimiter) {
            atStart = true;
        } else if (atStart) {
            c = sys::ascii::Upper(c);
            atStart = false;
        } else if (lowerRest) {
            c = sys::ascii::Lower(c);
        }
    }
}

QString upperFirst(const QString& part, bool lowerRest)
{
    if (part.isEmpty())
        return part;
    if (sys::ascii::IsAscii(part)) {
        // Plain ASCII changes case letter by letter, in one copy.
        QString cased = part;
        cased[0] = sys::ascii::Upper(cased[0]);
        for (qsizetype i = 1; lowerRest && i < cased.size(); ++i)
            cased[i] = sys::ascii::Lower(cased[i]);
        return cased;
    }
    // The first character may be a surrogate pair: it changes case whole.
    const qsizetype first = sys::characters::PairAt(part, 0) ? 2 : 1;
    QString cased;
    cased.reserve(part.size());
    sys::characters::AppendCased(QStringView(part).first(first), true, cased);
    if (lowerRest)
        sys::characters::AppendCased(QStringView(part).mid(first), false, cased);
    else
        cased += QStringView(part).mid(first);
    return cased;
}

}  // namespace

QString ProperName(const QString& name)
{
    return runTrapped(QStringLiteral("ProperName"), kModule, QString(), [&] {
        QString current = name.trimmed();
        if (current.isEmpty())
            return current;
        const QStringList& delimiters = gastrNameDelimiters.isEmpty() ? standardDelimiters() : gastrNameDelimiters;
        // The ASCII signs the name holds, found in one pass: casing never adds or drops one.
        std::bitset<128> signs;
        for (const QChar c : current) {
            if (c.unicode() < 0x80)
                signs.set(c.unicode());
        }
        const auto holds = [&](const QString& delimiter) {
            const QChar single = delimiter.front();
            if (delimiter.size() == 1 && single.unicode() < 0x80 && !single.isLetter())
                return signs.test(single.unicode());
            return delimiter.size() == 1 ? current.contains(single) : current.contains(delimiter, Qt::CaseSensitive);
        };
        const bool hadSpace = signs.test(' ');
        // Plain ASCII names change case letter by letter in place; others part by part.
        const bool ascii = sys::ascii::IsAscii(current);
        bool anyDelimiter = false;
        for (const QString& delimiter : delimiters) {
            if (delimiter.isEmpty() || !holds(delimiter))
                continue;
            anyDelimiter = true;
            // After the space pass a later pass only raises first letters, so "AB-CD EF"
            // becomes "Ab-Cd Ef" and not "Ab-cd ef".
            const bool lowerRest = delimiter == QLatin1String(" ") || !hadSpace;
            if (delimiter.size() == 1 && ascii) {
                casePartsInPlace(current, delimiter.front(), lowerRest);
                continue;
            }
            QStringList parts = current.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
            for (QString& part : parts)
                part = upperFirst(part, lowerRest);
            current = parts.join(delimiter);
        }
        if (anyDelimiter)
            return current;
        if (current.startsWith(QLatin1String("MC")) && current.size() > 2)
            return QStringLiteral("Mc") + upperFirst(current.mid(2), true);
        return upperFirst(current, true);
    });
}

bool GetNameDelimeters()
{
    gastrNameDelimiters = standardDelimiters();
    return true;
}
}  // namespace basApplication

}  // namespace framework
