#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace adodb {

// A connection string as the platform reads it: keyword=value pairs separated by ';', keywords
// compared without letter case, values optionally quoted by {braces} ("}}" is one '}') or "double quotes" (a
// doubled quote inside quotes is one quote). Later duplicates of a keyword win.
class ConnectionString {
public:
    ConnectionString() = default;
    // Raises 3001 for a text that cannot be read (an unclosed brace or quote).
    static ConnectionString Parse(const QString& text);

    const std::vector<std::pair<QString, QString>>& Pairs() const { return m_pairs; }
    std::optional<QString> Value(const QString& keyword) const;
    QString ValueOr(const QString& keyword, const QString& fallback = {}) const;
    bool Contains(const QString& keyword) const { return Value(keyword).has_value(); }
    void Set(const QString& keyword, const QString& value);

    // Writes the pairs back; values holding ';', '{', '}' or blanks at either end are braced.
    QString ToString() const;
    // The value as it must be written after "keyword=".
    static QString QuoteValue(const QString& value);
    // The text as messages and logs may show it: the value of every login keyword (PWD,
    // PASSWORD, UID, USER, USER ID in any letter case) written as "***". Reads texts that Parse
    // refuses too: a login value whose brace or quote is never closed is masked to the end.
    static QString Masked(const QString& text);

private:
    std::vector<std::pair<QString, QString>> m_pairs;
};

}  // namespace adodb
