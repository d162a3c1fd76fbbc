/*
 * Reads and writes keyword=value strings separated by ';': Parse splits text into pairs kept in
 * their order through Set, which matches keywords without regard to case, Value and ValueOr look
 * them up the same way, and ToString writes every pair back, bracing through QuoteValue a value
 * holding ';', a brace, a quote or blanks at either end.
 */
#include "platform/adodb/ConnectionString.h"

#include "platform/adodb/AdoErrors.h"
#include "platform/adodb/QuotedText.h"

namespace adodb {

namespace {
[[noreturn]] void RaiseMalformed(const QString& text)
{
    RaiseError(errors::InvalidArgument, QStringLiteral("The connection string cannot be read: %1").arg(text));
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
        // A keyword that meets ';' or the end before any '=' is dropped: "A;B=1" keeps only B.
        if (i >= n || text[i] == u';') {
            continue;
        }
        ++i;  // '='
        // Only blanks are skipped here, so a tab before '{' leaves the braces in a plain value.
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        if (i < n && (text[i] == u'{' || text[i] == u'"')) {
            // Braced ("}}" is one '}') or double-quoted ("" is one '"').
            i = ReadQuoted(text, i + 1, text[i] == u'{' ? QChar(u'}') : QChar(u'"'), value);
            if (i < 0)
                RaiseMalformed(text);
            // Anything after the closing quote up to ';' is dropped: "{a} b;" keeps just a.
            while (i < n && text[i] != u';')
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u';')
                ++i;
            value = text.mid(start, i - start).trimmed();
        }
        // An empty keyword, as in "=x", is dropped; a keyword met again replaces the earlier
        // value.
        if (!keyword.isEmpty())
            result.Set(keyword, value);
    }
    return result;
}

std::optional<QString> ConnectionString::Value(const QString& keyword) const
{
    for (const auto& [key, value] : m_pairs)
        if (key.compare(keyword, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

QString ConnectionString::ValueOr(const QString& keyword, const QString& fallback) const
{
    return Value(keyword).value_or(fallback);
}

void ConnectionString::Set(const QString& keyword, const QString& value)
{
    // The first spelling and place of a keyword are kept: "Server=a" then Set("server", v) writes
    // "Server=v".
    for (auto& pair : m_pairs)
        if (pair.first.compare(keyword, Qt::CaseInsensitive) == 0) {
            pair.second = value;
            return;
        }
    m_pairs.emplace_back(keyword, value);
}

QString ConnectionString::QuoteValue(const QString& value)
{
    const bool needsQuotes = value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
                             value.contains(u'"') || (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
    if (!needsQuotes)
        return value;
    QString doubled = value;
    // Only '}' is doubled, the one character that could end the braces early.
    doubled.replace(u'}', QStringLiteral("}}"));
    return u'{' + doubled + u'}';
}

QString ConnectionString::ToString() const
{
    QString out;
    for (const auto& [key, value] : m_pairs)
        out += key + u'=' + QuoteValue(value) + u';';
    return out;
}

}  // namespace adodb
