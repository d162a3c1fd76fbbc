#include "framework/values/ProperName.h"

#include "framework/values/ErrorTrapHook.h"
#include "platform/system/AsciiCase.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"

#include <bitset>
#include <span>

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

QChar cased(QChar c, bool upper)
{
    return upper ? sys::ascii::Upper(c) : sys::ascii::Lower(c);
}
char cased(char c, bool upper)
{
    return sys::ascii::Cased(c, upper);
}

// Each part between two delimiters gets a capital first letter and, with lowerRest, small
// letters after it; the same as splitting, casing each part and joining, for ASCII text (of
// characters or of bytes).
template <typename Text, typename Char>
void casePartsInPlace(Text& text, Char delimiter, bool lowerRest)
{
    bool atStart = true;
    for (auto& c : text) {
        if (c == delimiter) {
            atStart = true;
        } else if (atStart) {
            c = cased(c, true);
            atStart = false;
        } else if (lowerRest) {
            c = cased(c, false);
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

std::optional<std::string_view> ProperNameAscii(std::string_view name, std::string& made)
{
    // ProperName's steps on bytes: a name of ASCII alone holds no delimiter beyond ASCII, and its
    // white space is QString::trimmed's of ASCII.
    name = sys::characters::WithoutSpaces(name);
    // The buffer only grows: the name is its first bytes.
    if (made.size() < name.size())
        made.resize(name.size());
    const auto current = std::span(made.data(), name.size());
    std::bitset<256> signs;
    for (std::size_t i = 0; i < name.size(); ++i) {
        current[i] = name[i];
        signs.set(static_cast<unsigned char>(name[i]));
    }
    if ((signs >> 128).any())
        return std::nullopt;
    const std::string_view text(current.data(), current.size());
    if (name.empty())
        return text;
    const bool hadSpace = signs.test(' ');
    const QStringList& delimiters = gastrNameDelimiters.isEmpty() ? standardDelimiters() : gastrNameDelimiters;
    bool anyDelimiter = false;
    for (const QString& delimiter : delimiters) {
        if (delimiter.size() > 1)
            return std::nullopt;
        if (delimiter.isEmpty() || delimiter.front().unicode() >= 0x80)
            continue;
        const char single = char(delimiter.front().unicode());
        // A letter is looked for in the name as cased so far, as ProperName looks for it; casing
        // changes no other sign.
        const bool letter = sys::ascii::Cased(single, true) != sys::ascii::Cased(single, false);
        if (letter ? text.find(single) == std::string_view::npos : !signs.test(std::size_t(single)))
            continue;
        anyDelimiter = true;
        casePartsInPlace(current, single, single == ' ' || !hadSpace);
    }
    if (anyDelimiter)
        return text;
    // One word: a capital and small letters after it, "MC" and a capital after it.
    const std::size_t first = text.size() > 2 && text.starts_with("MC") ? 2 : 0;
    for (std::size_t i = first; i < current.size(); ++i)
        current[i] = cased(current[i], i == first);
    if (first == 2)
        current[1] = 'c';
    return text;
}

bool GetNameDelimeters()
{
    gastrNameDelimiters = standardDelimiters();
    return true;
}
}  // namespace basApplication

}  // namespace framework
