/*
 * Compiles a filter criteria text into a tree once, then tests rows against it. Tokenize cuts the
 * text into tokens that always end with an End token. Parser reads them by recursive descent: Or
 * chains over And chains over parenthesised groups or single comparisons. While parsing it
 * resolves each field to a column index and converts each literal for that column's category:
 * folded text, number, or date in milliseconds. Node::Eval then walks the tree for each row,
 * reading only the cells the comparisons name from the RowStore, and every reading error raises
 * InvalidArgument through RaiseBad during Compile.
 */
#include "platform/adodb/recordset/FilterExpression.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/IsoDateText.h"
#include "platform/adodb/values/QuotedText.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/NumericText.h"

#include <QStringList>
#include <algorithm>

namespace adodb {

namespace {
// Declared in the order of the operator list in ParseComparison, whose index is cast to Op: "=" is
// 0 (Eq) through ">=" is 5 (Ge).
enum class Op { Eq, Ne, Lt, Gt, Le, Ge, Like };

enum class TokenKind { Name, Text, Date, Number, Operator, Like, And, Or, Null, Open, Close, End };

struct Token {
    TokenKind kind;
    QString text;
};

// Every parse error goes through here, so each carries InvalidArgument with its standard text, the
// whole criteria and the reason.
[[noreturn]] void RaiseBad(const QString& criteria, const QString& reason)
{
    RaiseError(errors::InvalidArgument,
               QStringLiteral("%1 The filter \"%2\" cannot be read: %3.")
                   .arg(errors::Text(errors::InvalidArgument), criteria, reason));
}

// Cuts the criteria into tokens in one left-to-right pass; blanks only separate tokens, and any
// character that starts no token raises.
std::vector<Token> Tokenize(const QString& s)
{
    std::vector<Token> tokens;
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n) {
        const QChar c = s[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'(' || c == u')') {
            tokens.push_back({c == u'(' ? TokenKind::Open : TokenKind::Close, QString(c)});
            ++i;
        } else if (c == u'\'') {
            QString text;
            // ReadQuoted gives the position to go on from after the closing quote, or a negative
            // value when the text ends first; the token keeps the text without its quotes.
            i = ReadQuoted(s, i + 1, u'\'', text);
            if (i < 0)
                RaiseBad(s, QStringLiteral("a quoted text is not closed"));
            tokens.push_back({TokenKind::Text, text});
        } else if (c == u'#') {
            // A date is everything up to the next #, unchecked here; the column's category decides
            // later whether it must read as a date.
            const qsizetype end = s.indexOf(u'#', i + 1);
            if (end < 0)
                RaiseBad(s, QStringLiteral("a #date# is not closed"));
            tokens.push_back({TokenKind::Date, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i + 1);
            // An empty [] raises too. A bracketed name is always a Name token, even when it spells
            // AND, OR, LIKE or NULL, which is how a field with such a name is written.
            if (end < 0 || end == i + 1)
                RaiseBad(s, QStringLiteral("a [field name] is not closed"));
            tokens.push_back({TokenKind::Name, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c == u'<' || c == u'>' || c == u'=') {
            QString op(c);
            // Only <>, <= and >= are two-character operators; "=<" or "=>" become two operator
            // tokens and then fail for want of a value.
            if (i + 1 < n && ((c == u'<' && (s[i + 1] == u'>' || s[i + 1] == u'=')) || (c == u'>' && s[i + 1] == u'=')))
                op += s[++i];
            ++i;
            tokens.push_back({TokenKind::Operator, op});
        } else if (c.isDigit() || ((c == u'-' || c == u'+' || c == u'.') && i + 1 < n && (s[i + 1].isDigit() || s[i + 1] == u'.'))) {
            const qsizetype start = i++;
            // Exponent signs are taken only right after e or E, so "-2.5e-3" is one token. The
            // digits are not checked here; "1.2.3" fails only when read as a number.
            while (i < n && (s[i].isDigit() || s[i] == u'.' || s[i] == u'e' || s[i] == u'E' ||
                             ((s[i] == u'-' || s[i] == u'+') && (s[i - 1] == u'e' || s[i - 1] == u'E'))))
                ++i;
            tokens.push_back({TokenKind::Number, s.mid(start, i - start)});
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && (s[i].isLetterOrNumber() || s[i] == u'_'))
                ++i;
            const QString word = s.mid(start, i - start);
            const QString upper = word.toUpper();
            // The four keywords match in any letter case; every other word, TRUE and FALSE
            // included, is a Name until ParseComparison looks at it.
            const TokenKind kind = upper == "AND"    ? TokenKind::And
                                   : upper == "OR"   ? TokenKind::Or
                                   : upper == "LIKE" ? TokenKind::Like
                                   : upper == "NULL" ? TokenKind::Null
                                                     : TokenKind::Name;
            tokens.push_back({kind, word});
        } else {
            RaiseBad(s, QStringLiteral("'%1' is not expected").arg(c));
        }
    }
    // The End token lets Peek and Next work without a bounds check; every parse path raises on End
    // before reading past it.
    tokens.push_back({TokenKind::End, {}});
    return tokens;
}

// The text form that text comparisons use: no trailing blanks, letter case folded.
QString Folded(const QString& text)
{
    return ValueRules::RightTrimmed(text).toString().toCaseFolded();
}

// A LIKE pattern cut at its wildcards; matched piece by piece.
struct LikePattern {
    QStringList pieces;  // between wildcards, folded
    bool anchoredStart = true;
    bool anchoredEnd = true;

    // Takes a value already right-trimmed and compares without letter case. Empty pieces, from
    // wildcards side by side or at either end, are skipped.
    bool Matches(QStringView value) const
    {
        // A pattern without a wildcard is a plain comparison of the whole value.
        if (pieces.size() == 1 && anchoredStart && anchoredEnd)
            return value.compare(pieces[0], Qt::CaseInsensitive) == 0;
        qsizetype at = 0;
        for (qsizetype p = 0; p < pieces.size(); ++p) {
            const QString& piece = pieces[p];
            if (piece.isEmpty())
                continue;
            // Example: 'ab*c' gives pieces ["ab", "c"], anchored at both ends: the value must
            // start with "ab" and end with "c".
            if (p == 0 && anchoredStart) {
                if (!value.startsWith(piece, Qt::CaseInsensitive))
                    return false;
                at = piece.size();
            } else if (p == pieces.size() - 1 && anchoredEnd) {
                // The last piece must fit after what the first piece took. For 'ab*ba' and the
                // value "aba", "ab" takes two characters and only one is left, so the value fails
                // even though it ends with "ba".
                if (value.size() - at < piece.size() || !value.endsWith(piece, Qt::CaseInsensitive))
                    return false;
                at = value.size();
            } else {
                // A middle piece is taken at its first place after the previous one, which leaves
                // the most room for the pieces after it.
                const qsizetype found = value.indexOf(piece, at, Qt::CaseInsensitive);
                if (found < 0)
                    return false;
                at = found + piece.size();
            }
        }
        return true;
    }
};
}  // namespace

// One node of the compiled tree. And and Or nodes own their terms; Compare nodes carry the column
// index and the literal already converted for the column's category.
struct FilterExpression::Node {
    enum class Kind { And, Or, Compare } kind = Kind::Compare;
    // And, Or: all the terms of one chain, so a long chain is one loop and not one call per term.
    std::vector<std::unique_ptr<Node>> terms;
    // Compare
    int column = -1;
    Op op = Op::Eq;
    ValueRules::Category category = ValueRules::Category::Other;
    // Set for "= Null" and "<> Null"; the literal fields are then unused.
    bool againstNull = false;
    QString text;      // folded
    double number = 0; // numbers, dates (msecs), logicals
    LikePattern like;

    // And stops at its first false term and Or at its first true one, as all_of and any_of do.
    bool Eval(const RowStore& rows, std::uint32_t row) const
    {
        switch (kind) {
        case Kind::And:
            return std::all_of(terms.begin(), terms.end(), [&](const auto& term) { return term->Eval(rows, row); });
        case Kind::Or:
            return std::any_of(terms.begin(), terms.end(), [&](const auto& term) { return term->Eval(rows, row); });
        case Kind::Compare: break;
        }
        const sys::Variant v = rows.Value(row, column);
        // A missing cell, as isMissing tells, equals Null and fails every other comparison, <>
        // included.
        if (againstNull)
            return op == Op::Eq ? v.isMissing() : !v.isMissing();
        if (v.isMissing())
            return false;
        int c = 0;
        switch (category) {
        case ValueRules::Category::Text:
        case ValueRules::Category::Other: {
            const QString value = v.toString();
            const QStringView trimmed = ValueRules::RightTrimmed(value);
            if (op == Op::Like)
                return like.Matches(trimmed);
            // The cell is trimmed but not folded; the case-insensitive compare covers letter case
            // on this side.
            c = trimmed.compare(text, Qt::CaseInsensitive);
            break;
        }
        case ValueRules::Category::Date: {
            const QDateTime dt = v.toDateTime();
            // A cell that gives no valid date matches nothing, not even with <>.
            if (!dt.isValid())
                return false;
            const double ms = double(dt.toMSecsSinceEpoch());
            c = ms < number ? -1 : ms > number ? 1 : 0;
            break;
        }
        case ValueRules::Category::Number:
        case ValueRules::Category::Logical: {
            // A Boolean cell counts as 1 or 0, so a logical column compared with TRUE or 1 matches
            // its true cells.
            const double d = v.kind() == sys::Variant::Kind::Boolean ? (v.toBool() ? 1.0 : 0.0) : v.toDouble();
            c = d < number ? -1 : d > number ? 1 : 0;
            break;
        }
        }
        switch (op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        case Op::Like: return false;
        }
        return false;
    }
};

namespace {
// Recursive-descent reader over the tokens. It holds references to the criteria and the columns,
// which Compile keeps alive for the whole parse.
class Parser {
public:
    Parser(const QString& criteria, const std::vector<ColumnInfo>& columns)
        : m_criteria(criteria), m_columns(columns), m_tokens(Tokenize(criteria))
    {
    }

    std::unique_ptr<FilterExpression::Node> Parse()
    {
        auto root = ParseOr();
        if (Peek().kind != TokenKind::End)
            RaiseBad(m_criteria, QStringLiteral("'%1' is not expected").arg(Peek().text));
        return root;
    }

private:
    using Node = FilterExpression::Node;

    const Token& Peek() const { return m_tokens[m_at]; }
    const Token& Next() { return m_tokens[m_at++]; }

    // Terms joined by one connective, read in a loop; a single term stands alone.
    template <class ParseTerm>
    std::unique_ptr<Node> ParseChain(Node::Kind kind, TokenKind connective, ParseTerm parseTerm)
    {
        // Example: "a=1 And b=2 And c=3" gives one And node with three terms, while "a=1" alone
        // gives the Compare node itself with no chain around it.
        auto first = parseTerm();
        if (Peek().kind != connective)
            return first;
        auto chain = std::make_unique<Node>();
        chain->kind = kind;
        chain->terms.push_back(std::move(first));
        while (Peek().kind == connective) {
            Next();
            chain->terms.push_back(parseTerm());
        }
        return chain;
    }

    // Or binds looser than And: "a=1 Or b=2 And c=3" reads as a=1 Or (b=2 And c=3).
    std::unique_ptr<Node> ParseOr()
    {
        return ParseChain(Node::Kind::Or, TokenKind::Or, [this] { return ParseAnd(); });
    }

    std::unique_ptr<Node> ParseAnd()
    {
        return ParseChain(Node::Kind::And, TokenKind::And, [this] { return ParsePrimary(); });
    }

    std::unique_ptr<Node> ParsePrimary()
    {
        if (Peek().kind == TokenKind::Open) {
            Next();
            // Each level is a few calls deep here and one in evaluation.
            if (++m_depth > maxNesting)
                RaiseBad(m_criteria, QStringLiteral("parentheses are nested more than %1 deep").arg(maxNesting));
            auto inner = ParseOr();
            // Next consumes the token, so End or any other token in place of ) raises here.
            if (Next().kind != TokenKind::Close)
                RaiseBad(m_criteria, QStringLiteral("a parenthesis is not closed"));
            --m_depth;
            return inner;
        }
        return ParseComparison();
    }

    int ColumnOf(const QString& name) const
    {
        if (const int column = ColumnIndexOf(m_columns, name); column >= 0)
            return column;
        RaiseBad(m_criteria, QStringLiteral("the set has no field named '%1'").arg(name));
    }

    std::unique_ptr<Node> ParseComparison()
    {
        // A term is always field, operator, value, in that order; "5 = n" raises because 5 is no
        // field name.
        const Token field = Next();
        if (field.kind != TokenKind::Name)
            RaiseBad(m_criteria, field.kind == TokenKind::End ? QStringLiteral("a term is missing")
                                                             : QStringLiteral("'%1' is no field name").arg(field.text));
        auto node = std::make_unique<Node>();
        node->column = ColumnOf(field.text);
        const ColumnInfo& column = m_columns[static_cast<std::size_t>(node->column)];
        // The column's category, fixed here, decides how the literal below is read and compared.
        node->category = ValueRules::CategoryOf(column.type);

        const Token op = Next();
        if (op.kind == TokenKind::Like)
            node->op = Op::Like;
        else if (op.kind == TokenKind::Operator) {
            static const QStringList ops = {"=", "<>", "<", ">", "<=", ">="};
            // Works only while this list keeps the order of Op; the tokenizer makes no operator
            // text outside it.
            node->op = static_cast<Op>(ops.indexOf(op.text));
        } else
            RaiseBad(m_criteria, QStringLiteral("an operator is missing after '%1'").arg(field.text));

        // TRUE and FALSE arrive as Name tokens and become texts so that the value switch accepts
        // them; the column's category then reads them.
        Token value = Next();
        if (value.kind == TokenKind::Name &&
            (value.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 ||
             value.text.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0))
            value.kind = TokenKind::Text;  // the logical words read as their text
        switch (value.kind) {
        case TokenKind::Null:
            // Null takes only = and <>; "n < Null" raises.
            if (node->op != Op::Eq && node->op != Op::Ne)
                RaiseBad(m_criteria, QStringLiteral("Null is compared only with = or <>"));
            node->againstNull = true;
            return node;
        case TokenKind::Text:
        case TokenKind::Date:
        case TokenKind::Number: break;
        default: RaiseBad(m_criteria, QStringLiteral("a value is missing after '%1 %2'").arg(field.text, op.text));
        }
        if (node->op == Op::Like) {
            if (value.kind != TokenKind::Text)
                RaiseBad(m_criteria, QStringLiteral("LIKE takes a quoted text"));
            // LIKE always compares as text, whatever the column's type, so a number cell is
            // matched against its text form.
            node->category = ValueRules::Category::Text;
            QString pattern = value.text;
            pattern.replace(u'%', u'*');
            // Example: 'A%b*' becomes 'A*b*' and, folded, gives pieces ["a", "b", ""], anchored at
            // the start but not at the end.
            node->like.pieces = Folded(pattern).split(u'*');
            node->like.anchoredStart = !pattern.startsWith(u'*');
            // The end is judged on the pattern without trailing blanks, as the values are, so 'ab*
            // ' is open at its end like 'ab*'.
            node->like.anchoredEnd = !ValueRules::RightTrimmed(pattern).endsWith(u'*');
            return node;
        }
        switch (node->category) {
        case ValueRules::Category::Text:
        case ValueRules::Category::Other:
            node->text = Folded(value.text);
            break;
        case ValueRules::Category::Number: {
            // A quoted number such as '5' is accepted for a number column; a #date# is not, even
            // when its text reads as a number.
            const std::optional<double> number = sys::NumericText::read(value.text);
            if (!number || value.kind == TokenKind::Date)
                RaiseBad(m_criteria, QStringLiteral("'%1' is no number for field '%2'").arg(value.text, field.text));
            node->number = *number;
            break;
        }
        case ValueRules::Category::Date: {
            // A bare number is never a date; a quoted text or a #date# goes through
            // IsoDateText::Parse.
            const QDateTime date = value.kind == TokenKind::Number ? QDateTime() : IsoDateText::Parse(value.text);
            if (!date.isValid())
                RaiseBad(m_criteria, QStringLiteral("'%1' is no date for field '%2'").arg(value.text, field.text));
            // The parsed date and time are taken as UTC fields, whatever time spec the parse gave.
            node->number = double(QDateTime(date.date(), date.time(), Qt::UTC).toMSecsSinceEpoch());
            break;
        }
        case ValueRules::Category::Logical: {
            // Any number counts as true when nonzero: '2' and 2 give 1, '0' gives 0. Besides
            // numbers, TRUE, .T., FALSE and .F. are read in any letter case.
            const QString t = value.text.trimmed().toUpper();
            if (const std::optional<double> d = sys::NumericText::read(t))
                node->number = *d != 0.0 ? 1.0 : 0.0;
            else if (t == "TRUE" || t == ".T.")
                node->number = 1.0;
            else if (t == "FALSE" || t == ".F.")
                node->number = 0.0;
            else
                RaiseBad(m_criteria, QStringLiteral("'%1' is no logical value for field '%2'").arg(value.text, field.text));
            break;
        }
        }
        return node;
    }

    const QString& m_criteria;
    const std::vector<ColumnInfo>& m_columns;
    std::vector<Token> m_tokens;
    std::size_t m_at = 0;
    int m_depth = 0;
    static constexpr int maxNesting = 256;  // far beyond any written filter
};
}  // namespace

FilterExpression::FilterExpression(std::unique_ptr<Node> root) : m_root(std::move(root)) {}
FilterExpression::~FilterExpression() = default;

// The parser is dropped after the parse; the expression keeps only the tree, whose column indexes
// hold for rows laid out in these columns.
std::unique_ptr<FilterExpression> FilterExpression::Compile(const QString& criteria, const std::vector<ColumnInfo>& columns)
{
    Parser parser(criteria, columns);
    return std::unique_ptr<FilterExpression>(new FilterExpression(parser.Parse()));
}

bool FilterExpression::Matches(const RowStore& rows, std::uint32_t row) const
{
    // m_root is never null: Compile only builds an expression from a parsed tree.
    return m_root->Eval(rows, row);
}

}  // namespace adodb
