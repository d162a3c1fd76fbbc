/*
 * Adds the row id column to a plain query of one table by reading the statement only at its
 * outermost level. TopLevelTokens splits it into words, quoted names, texts and single marks,
 * dropping everything inside brackets except the outermost opening bracket. Of then refuses any
 * statement whose top-level words merge, make or join rows. It takes the tokens between the first
 * FROM and WHERE, ORDER or LIMIT, and asks NamesOneTable whether they name one table. Each token
 * keeps its byte offset, so the id is spliced into the statement's own text.
 */
#include "platform/adodb/foxpro/RowLocatorQuery.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>

namespace adodb::foxpro {

namespace {

// A piece of the statement outside brackets: a word, a quoted name, a text or one mark.
struct Token {
    enum class Kind { Word, Name, Text, Mark };
    Kind kind;
    std::string_view text;
    // Byte offset of the token's first character in the statement; Of inserts the id column at
    // FROM's offset.
    qsizetype at;
};

bool IsWordCharacter(char c)
{
    // Bytes from 0x80 up count as word characters, so a name written in UTF-8 stays one word.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWord(const Token& token, std::string_view word)
{
    // The word must be given in upper case: each token byte is upper-cased before comparing, so
    // "from" and "From" both match "FROM".
    if (token.kind != Token::Kind::Word || token.text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(token.text[i])) != word[i])
            return false;
    return true;
}

// The statement's tokens outside brackets; false when it cannot be read plainly (a comment, an
// unclosed quote or bracket, a second statement).
bool TopLevelTokens(std::string_view sql, std::vector<Token>& tokens)
{
    int depth = 0;
    std::size_t i = 0;
    while (i < sql.size()) {
        const char c = sql[i];
        const std::size_t start = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if ((c == '-' && i + 1 < sql.size() && sql[i + 1] == '-')
            || (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*'))
            return false;
        // A single quote makes a Text token; double quotes, backticks and square brackets make a
        // Name.
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            ++i;
            while (i < sql.size()) {
                if (sql[i] == close) {
                    if (close != ']' && i + 1 < sql.size() && sql[i + 1] == close) {
                        i += 2;  // a doubled quote stands for itself
                        continue;
                    }
                    break;
                }
                ++i;
            }
            // The closing quote or bracket was never found.
            if (i >= sql.size())
                return false;
            ++i;
            if (depth == 0)
                tokens.push_back({c == '\'' ? Token::Kind::Text : Token::Kind::Name, sql.substr(start, i - start),
                                  qsizetype(start)});
            continue;
        }
        if (IsWordCharacter(c)) {
            while (i < sql.size() && IsWordCharacter(sql[i]))
                ++i;
            if (depth == 0)
                tokens.push_back({Token::Kind::Word, sql.substr(start, i - start), qsizetype(start)});
            continue;
        }
        ++i;
        // Only the outermost opening bracket is kept, as a Mark, so a subquery given as the source
        // reads as a mark, not a name, and NamesOneTable refuses it.
        if (c == '(') {
            ++depth;
            if (depth == 1)
                tokens.push_back({Token::Kind::Mark, sql.substr(start, 1), qsizetype(start)});
            continue;
        }
        if (c == ')') {
            // A closing bracket with no opening one makes the statement unreadable.
            if (--depth < 0)
                return false;
            continue;
        }
        if (c == ';') {
            // Only blanks may follow the statement.
            for (; i < sql.size(); ++i)
                if (!std::isspace(static_cast<unsigned char>(sql[i])) && sql[i] != ';')
                    return false;
            // Trailing blanks and further semicolons are allowed; anything else is a second
            // statement.
            break;
        }
        if (depth == 0)
            tokens.push_back({Token::Kind::Mark, sql.substr(start, 1), qsizetype(start)});
    }
    // An opening bracket never closed leaves depth above zero.
    return depth == 0;
}

bool IsName(const Token& token)
{
    return token.kind == Token::Kind::Word || token.kind == Token::Kind::Name;
}

// Whether the tokens between FROM and the clause after it name one table: name, schema.name,
// either with an alias (AS optional).
bool NamesOneTable(const std::vector<Token>& source)
{
    std::size_t i = 0;
    if (i >= source.size() || !IsName(source[i]))
        return false;
    ++i;
    if (i + 1 < source.size() && source[i].kind == Token::Kind::Mark && source[i].text == "." && IsName(source[i + 1]))
        i += 2;
    if (i < source.size() && IsWord(source[i], "AS"))
        ++i;
    if (i < source.size() && IsName(source[i]))
        ++i;
    // For "main.t AS x": the first name takes i to 1, the schema step to 3, AS to 4 and the alias
    // to 5, which equals the size. A comma naming a second table, or a join's ON, leaves tokens
    // over, and the answer is false.
    return i == source.size();
}

}  // namespace

QByteArray RowLocatorQuery::Of(const QByteArray& select)
{
    const std::string_view sql(select.constData(), std::size_t(select.size()));
    std::vector<Token> tokens;
    // Four tokens are the fewest a plain query has: SELECT, a column, FROM and a table. A
    // statement led by WITH fails the SELECT test.
    if (!TopLevelTokens(sql, tokens) || tokens.size() < 4 || !IsWord(tokens[0], "SELECT")
        || IsWord(tokens[1], "DISTINCT") || IsWord(tokens[1], "ALL"))
        return {};
    // Words that merge rows, make them, or join tables.
    static constexpr std::array<std::string_view, 11> kMerging = {
        "UNION", "INTERSECT", "EXCEPT", "GROUP", "HAVING", "JOIN", "WINDOW", "VALUES", "DISTINCT", "NATURAL", "CROSS"};
    std::size_t from = 0;
    // Every top-level token after SELECT is checked, including those after WHERE, so a GROUP BY
    // anywhere outside brackets refuses the query.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        for (std::string_view word : kMerging)
            if (IsWord(tokens[i], word))
                return {};
        if (from == 0 && IsWord(tokens[i], "FROM"))
            from = i;
    }
    // Index 0 is SELECT, so 0 means no FROM was found; 1 means FROM came with no column before it.
    if (from < 2)
        return {};
    std::vector<Token> source;
    for (std::size_t i = from + 1; i < tokens.size(); ++i) {
        if (IsWord(tokens[i], "WHERE") || IsWord(tokens[i], "ORDER") || IsWord(tokens[i], "LIMIT"))
            break;
        source.push_back(tokens[i]);
    }
    if (!NamesOneTable(source))
        return {};
    // For "SELECT a FROM t WHERE b = 1", FROM is at byte 9, which gives "SELECT a , _rowid_ FROM t
    // WHERE b = 1"; the rest of the text is kept as written.
    const qsizetype at = tokens[from].at;
    return select.left(at) + QByteArray(", ") + kRowIdName + QByteArray(" ") + select.mid(at);
}

}  // namespace adodb::foxpro
