/*
 * Reads and writes connection strings as ordered keyword/value pairs. Parse walks the text once,
 * dropping pairs without '=' and handing braced or quoted values to ReadQuoted; Set keeps one pair
 * per keyword ignoring letter case, so later duplicates overwrite earlier ones in place. ToString
 * re-quotes values for writing, and Masked hides login values in any text shown in messages,
 * including the error Parse raises.
 */
#include "platform/adodb/provider/ConnectionString.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/QuotedText.h"

#include <QStringList>

namespace adodb {

namespace {
// The message carries only the masked text, so a failed parse never shows a password.
[[noreturn]] void RaiseMalformed(const QString& text)
{
    RaiseError(errors::InvalidArgument,
               QStringLiteral("The connection string cannot be read: %1").arg(ConnectionString::Masked(text)));
}

// simplified trims and collapses blanks, so " user   id " matches "USER ID".
bool IsLoginKeyword(const QString& keyword)
{
    static const QStringList logins = {"PWD", "PASSWORD", "UID", "USER", "USER ID"};
    return logins.contains(keyword.simplified(), Qt::CaseInsensitive);
}
}  // namespace

ConnectionString ConnectionString::Parse(const QString& text)
{
    ConnectionString result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        // Keyword: up to '='; a pair without '=' is skipped as the platform skips it.
        while (i < n && (text[i] == u';' || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype keyStart = i;
        while (i < n && text[i] != u'=' && text[i] != u';')
            ++i;
        const QString keyword = text.mid(keyStart, i - keyStart).trimmed();
        // A keyword ended by ';' or by the end of the text is dropped: "Trusted;DSN=x" gives only
        // DSN.
        if (i >= n || text[i] == u';') {
            continue;
        }
        ++i;  // '='
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        // A negative return from ReadQuoted means the closing character never came. Anything after
        // the closing character up to ';' is skipped, so "DSN={a}b;" gives "a".
        if (i < n && (text[i] == u'{' || text[i] == u'"')) {
            // Braced ("}}" is one '}') or double-quoted ("" is one '"').
            i = ReadQuoted(text, i + 1, text[i] == u'{' ? QChar(u'}') : QChar(u'"'), value);
            if (i < 0)
                RaiseMalformed(text);
            while (i < n && text[i] != u';')
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u';')
                ++i;
            // Unquoted values are trimmed, so "PWD= x ;" gives "x", while a braced value keeps its
            // blanks.
            value = text.mid(start, i - start).trimmed();
        }
        // An empty keyword, as in "=x", is dropped.
        if (!keyword.isEmpty())
            result.Set(keyword, value);
    }
    return result;
}

std::optional<QString> ConnectionString::Value(const QString& keyword) const
{
    // Set keeps at most one pair per keyword ignoring case, so the first match is the only one.
    for (const auto& [key, value] : m_pairs)
        if (key.compare(keyword, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QString ConnectionString::ValueOr(const QString& keyword, const QString& fallback) const
{
    return Value(keyword).value_or(fallback);
}

// The first pair keeps its place and spelling: "dsn=a;DSN=b" ends as ("dsn", "b").
void ConnectionString::Set(const QString& keyword, const QString& value)
{
    for (auto& pair : m_pairs)
        if (pair.first.compare(keyword, Qt::CaseInsensitive) == 0) {
            pair.second = value;
            return;
        }
    m_pairs.emplace_back(keyword, value);
}

// Only '}' is doubled, since the value is always braced: a}b;c is written {a}}b;c}.
QString ConnectionString::QuoteValue(const QString& value)
{
    const bool needsQuotes = value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                             value.contains(u'"') || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    QString doubled = value;
    doubled.replace(u'}', QStringLiteral("}}"));
    return u'{' + doubled + u'}';
}

// Copies pairs verbatim up to and including their ';', except that a login keyword keeps "key="
// and its leading spaces and gets "***" for its value. "UID=sa;PWD={a;b};DSN=x" becomes
// "UID=***;PWD=***;DSN=x"; the ';' after each masked value is copied on the next pass as a pair of
// its own.
QString ConnectionString::Masked(const QString& text)
{
    const auto semicolonFrom = [&text](qsizetype from) {
        const qsizetype at = text.indexOf(u';', from);
        return at < 0 ? text.size() : at;
    };
    // Every ';' may start a pair, even inside braces that are never closed: masking too much
    // is harmless, showing a password is not.
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype end = semicolonFrom(i);
        const qsizetype equals = text.indexOf(u'=', i);
        if (equals < 0 || equals > end || !IsLoginKeyword(text.mid(i, equals - i))) {
            // At the end of the text end + 1 runs past the last character, and mid stops at the
            // text's end.
            out += QStringView(text).mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        qsizetype value = equals + 1;
        while (value < text.size() && text[value] == u' ')
            ++value;
        qsizetype valueEnd = end;
        if (value < text.size() && (text[value] == u'{' || text[value] == u'"')) {
            // A braced or quoted login value may hold ';': it runs to its closing character.
            QString ignored;
            const qsizetype closed = ReadQuoted(text, value + 1, text[value] == u'{' ? QChar(u'}') : QChar(u'"'), ignored);
            // An unclosed brace or quote masks everything to the end of the text.
            valueEnd = closed < 0 ? text.size() : semicolonFrom(closed);
        }
        out += QStringView(text).mid(i, value - i);
        out += QStringLiteral("***");
        i = valueEnd;
    }
    return out;
}

// Every pair, the last one too, ends with ';': "DSN=x;PWD={a;b};".
QString ConnectionString::ToString() const
{
    QString out;
    for (const auto& [key, value] : m_pairs)
        out += key + u'=' + QuoteValue(value) + u';';
    return out;
}

}  // namespace adodb
