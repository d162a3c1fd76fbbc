#include "platform/adodb/foxpro/DialectShim.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/foxpro/ColumnChecks.h"
#include "platform/adodb/foxpro/FoxProTypes.h"
#include "platform/system/AsciiCase.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <string_view>

namespace adodb::foxpro {

namespace {
bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Index just past a quoted run starting at i (quote char at text[i]); the end of the text when
// the quote is never closed, so SQLite reports it.
qsizetype SkipQuoted(const QString& text, qsizetype i)
{
    const QChar open = text[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    ++i;
    while (i < text.size()) {
        if (text[i] == close) {
            if (close != u']' && i + 1 < text.size() && text[i + 1] == close) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return i;
}

// Index just past a comment starting at i as SQLite reads one: "--" to the end of the line,
// "/*" to "*/" or to the end of the text; i itself when no comment starts there.
qsizetype SkipComment(const QString& text, qsizetype i)
{
    if (i + 1 >= text.size())
        return i;
    if (text[i] == u'-' && text[i + 1] == u'-') {
        const qsizetype end = text.indexOf(u'\n', i + 2);
        return end < 0 ? text.size() : end;
    }
    if (text[i] == u'/' && text[i + 1] == u'*') {
        const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? text.size() : end + 2;
    }
    return i;
}

// Index just past a quoted run or a comment starting at i, where nothing is translated and no
// separator counts; i itself when neither starts there.
qsizetype SkipOpaque(const QString& text, qsizetype i)
{
    const QChar c = text[i];
    if (c == u'\'' || c == u'"' || c == u'[')
        return SkipQuoted(text, i);
    return SkipComment(text, i);
}

// Whether text holds upper (ASCII capitals) in any casing, anywhere. No other character's case
// folds to an ASCII letter but the long s and the kelvin sign, which upper never holds.
bool ContainsWordPart(const QString& text, std::string_view upper)
{
    const auto sameLetter = [](QChar c, char capital) { return sys::ascii::Upper(c) == QLatin1Char(capital); };
    return std::search(text.cbegin(), text.cend(), upper.cbegin(), upper.cend(), sameLetter) != text.cend();
}

// Logicals and "database!" prefixes, outside quoted texts.
QString TranslateTokens(const QString& text)
{
    // Only a dot or a '!' is ever translated: a text with neither stands as it is.
    if (!text.contains(u'.') && !text.contains(u'!'))
        return text;
    static const QRegularExpression logical(QStringLiteral(R"(\G\.(T|F|Y|N|NULL)\.)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (const qsizetype end = SkipOpaque(text, i); end > i) {
            out += QStringView(text).mid(i, end - i);
            i = end;
            continue;
        }
        const QChar c = text[i];
        if (c == u'.' && (out.isEmpty() || !IsIdentChar(out.back()))) {
            const auto match = logical.match(text, i);
            if (match.hasMatch()) {
                const qsizetype end = i + match.capturedLength();
                if (end >= text.size() || !IsIdentChar(text[end])) {
                    const QString word = match.captured(1).toUpper();
                    out += word == "NULL" ? QStringLiteral("NULL")
                                          : (word == "T" || word == "Y") ? QStringLiteral("1") : QStringLiteral("0");
                    i = end;
                    continue;
                }
            }
        }
        if (c == u'!' && !(i + 1 < text.size() && text[i + 1] == u'=')) {
            qsizetype start = out.size();
            while (start > 0 && IsIdentChar(out[start - 1]))
                --start;
            const bool nameBefore = start < out.size() && !out[start].isDigit();
            const bool nameAfter = i + 1 < text.size() && (text[i + 1].isLetter() || text[i + 1] == u'_');
            if (nameBefore && nameAfter) {
                out.truncate(start);
                ++i;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

// Splits at a separator outside quoted texts (and, when asked, outside parentheses); with
// keepSeparator each part keeps the separator that ends it.
QStringList SplitOutside(const QString& text, QChar separator, bool keepSeparator, bool outsideParentheses)
{
    QStringList parts;
    int depth = 0;
    qsizetype start = 0, i = 0;
    while (i < text.size()) {
        if (const qsizetype end = SkipOpaque(text, i); end > i) {
            i = end;
            continue;
        }
        const QChar c = text[i];
        if (outsideParentheses && c == u'(')
            ++depth;
        else if (outsideParentheses && c == u')')
            --depth;
        else if (c == separator && depth == 0) {
            parts << text.mid(start, i - start + (keepSeparator ? 1 : 0));
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size() || !keepSeparator)
        parts << text.mid(start);
    return parts;
}

// Index just past the blanks and comments that start text at i.
qsizetype SkipBlanksAndComments(const QString& text, qsizetype i)
{
    while (i < text.size()) {
        if (text[i].isSpace())
            ++i;
        else if (const qsizetype end = SkipComment(text, i); end > i)
            i = end;
        else
            break;
    }
    return i;
}

// The word (letters only) that starts text at i, in upper case; empty when none does.
QString WordAt(const QString& text, qsizetype i)
{
    qsizetype end = i;
    while (end < text.size() && IsIdentChar(text[end]))
        ++end;
    const QString word = text.mid(i, end - i);
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }) ? word.toUpper() : QString();
}

// A column clause the store could not keep as a FoxPro column is refused whole, before any
// statement of the command runs: SQLite would take any type name and keep the column as
// something FoxPro has not.
[[noreturn]] void RefuseColumn(const QString& definition)
{
    RaiseError(errors::Syntax,
               QStringLiteral("The column clause '%1' has no FoxPro type: the type is unknown, or its width or "
                              "decimals are out of the type's range. Nothing of the command was run.")
                   .arg(definition.trimmed()));
}

// One column definition with a FoxPro type, declared as the store keeps it; a table constraint
// as written. Raises for any other column definition.
QString TranslateColumn(const QString& definition)
{
    static const QRegularExpression column(
        QStringLiteral(R"(^("(?:[^"]|"")+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)(\s+)([A-Za-z]+)(?:\s*\(\s*(\d+)\s*(?:,\s*(\d+)\s*)?\))?(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QStringList tableConstraints = {"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
    // What may follow a column's type: its constraints. Any other word would make SQLite read
    // it as part of the type's name.
    static const QStringList columnConstraints = {"CONSTRAINT", "PRIMARY", "NOT",        "NULL",      "UNIQUE", "CHECK",
                                                  "DEFAULT",    "COLLATE", "REFERENCES", "GENERATED", "AS"};
    // Blanks and comments before the name stay where they are; an empty clause is SQLite's to refuse.
    const qsizetype start = SkipBlanksAndComments(definition, 0);
    if (start == definition.size() || tableConstraints.contains(WordAt(definition, start)))
        return definition;
    const auto m = column.match(QStringView(definition).mid(start));
    if (!m.hasMatch())
        RefuseColumn(definition);
    const bool hasWidth = !m.captured(4).isEmpty();
    const auto type = ParseFoxType(m.captured(3), m.captured(4).toInt(), m.captured(5).toInt(), hasWidth);
    QString rest = m.captured(6);
    const qsizetype constraint = SkipBlanksAndComments(rest, 0);
    if (!type || (constraint < rest.size() && !columnConstraints.contains(WordAt(rest, constraint))))
        RefuseColumn(definition);
    QString bare = m.captured(1);
    if (bare.startsWith(u'"') || bare.startsWith(u'['))
        bare = bare.mid(1, bare.size() - 2);
    // The store's constraints go before any trailing blanks, so the text keeps its shape, and
    // before any comment, which would otherwise hide them.
    qsizetype end = 0;
    while (end < rest.size() && SkipComment(rest, end) == end)
        end = std::max(SkipOpaque(rest, end), end + 1);
    while (end > 0 && rest[end - 1].isSpace())
        --end;
    return definition.left(start) + m.captured(1) + m.captured(2) + DeclaredType(*type) + rest.left(end) +
           ColumnChecks::Constraints(*type, m.captured(1), bare) + rest.mid(end);
}

// A statement pattern in which every \s stands for a blank or a comment, as between SQLite's words.
QRegularExpression StatementPattern(QString pattern, QRegularExpression::PatternOptions options)
{
    pattern.replace(QLatin1String(R"(\s)"), QLatin1String(R"((?:\s|--[^\n]*|/\*[\s\S]*?(?:\*/|\z)))"));
    return QRegularExpression(pattern, options);
}

QString TranslateDdl(const QString& statement)
{
    static const QRegularExpression create = StatementPattern(
        QStringLiteral(R"(^(\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(?:"(?:[^"]|"")+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*)(FREE\s*)?\()"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression alterAdd = StatementPattern(
        QStringLiteral(R"(^(\s*ALTER\s+TABLE\s+(?:"(?:[^"]|"")+"|\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s+ADD\s+(?:COLUMN\s+)?)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = create.match(statement); m.hasMatch()) {
        const qsizetype open = m.capturedEnd(0) - 1;
        // The matching parenthesis of the column list.
        int depth = 0;
        qsizetype close = -1;
        for (qsizetype i = open; i < statement.size(); ++i) {
            if (const qsizetype end = SkipOpaque(statement, i); end > i) {
                i = end - 1;
                continue;
            }
            const QChar c = statement[i];
            if (c == u'(')
                ++depth;
            else if (c == u')' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0)
            return statement;  // unbalanced: SQLite reports it
        QStringList columns = SplitOutside(statement.mid(open + 1, close - open - 1), u',', false, true);
        for (QString& c : columns)
            c = TranslateColumn(c);
        // FoxPro's FREE (a table outside any container) means nothing to the store.
        return m.captured(1) + u'(' + columns.join(u',') + statement.mid(close);
    }
    if (const auto m = alterAdd.match(statement); m.hasMatch()) {
        QString column = m.captured(2);
        qsizetype end = column.size();
        while (end > 0 && (column[end - 1].isSpace() || column[end - 1] == u';'))
            --end;
        return m.captured(1) + TranslateColumn(column.left(end)) + column.mid(end);
    }
    return statement;
}
}  // namespace

QString DialectShim::Translate(const QString& foxSql)
{
    const QString tokens = TranslateTokens(foxSql);
    if (!ContainsWordPart(tokens, "CREATE") && !ContainsWordPart(tokens, "ALTER"))
        return tokens;
    QStringList statements = SplitOutside(tokens, u';', true, false);
    for (QString& s : statements)
        s = TranslateDdl(s);
    return statements.join(QString());
}

}  // namespace adodb::foxpro
