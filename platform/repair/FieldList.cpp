/*
 * Turns a field-list text into checked column clauses. Clauses splits the text at commas outside
 * parentheses. Each part must match one clause pattern: name, type word, optional width and
 * decimals, then optional NULL or NOT NULL. ReadType resolves the type through ParseFoxType.
 * Parsing gives no result at the first part that fails the pattern, has an invalid name or unknown
 * type, or repeats a name ignoring case.
 */
#include "platform/repair/FieldList.h"

#include <QRegularExpression>
#include <QSet>

namespace dwexrepair {

namespace {
using adodb::foxpro::FoxColumnType;
using adodb::foxpro::FoxType;

// C, V, N and F take their width from the text; every other type has a size of its own.
bool HasOwnSize(FoxType type)
{
    return type != FoxType::Character && type != FoxType::Varchar && type != FoxType::Numeric &&
           type != FoxType::Float;
}

std::optional<FoxColumnType> ReadType(const QString& word, const QString& width, const QString& decimals)
{
    // The empty capture turns into 0 through toInt, so hasWidth is what tells ParseFoxType whether
    // parentheses were written at all.
    const bool hasWidth = !width.isEmpty();
    if (auto type = adodb::foxpro::ParseFoxType(word, width.toInt(), decimals.toInt(), hasWidth))
        return type;
    // "Y(8)": a fixed-size type written with its size.
    if (hasWidth && decimals.isEmpty())
        if (auto type = adodb::foxpro::ParseFoxType(word, 0, 0, false); type && HasOwnSize(type->type))
            return type;
    return std::nullopt;
}

// The clauses of the text: split at the commas outside parentheses, as N(12,4) holds one.
QStringList Clauses(const QString& text)
{
    QStringList parts;
    // Parenthesis depth: a comma separates only at depth 0, so "A N(12,4),B C(5)" yields "A
    // N(12,4)" and "B C(5)".
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(')
            ++depth;
        else if (text[i] == u')')
            --depth;
        else if (text[i] == u',' && depth == 0) {
            parts << text.mid(start, i - start);
            start = i + 1;
        }
    }
    // The text after the last comma is always added, so an empty text or a trailing comma leaves
    // an empty clause, which the pattern rejects.
    parts << text.mid(start);
    return parts;
}
}  // namespace

bool IsValidName(const QString& name)
{
    // The length limit is in the pattern: one leading character plus up to 127 more.
    static const QRegularExpression pattern(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_]{0,127}$)"));
    return pattern.match(name).hasMatch();
}

std::optional<std::vector<FieldClause>> ParseFieldList(const QString& text)
{
    // The pattern caps widths and decimals at three digits; group 5 holds NULL or NOT NULL in any
    // letter case.
    static const QRegularExpression clause(
        QStringLiteral(R"(^\s*(\S+)\s+([A-Za-z]+)\s*(?:\(\s*(\d{1,3})\s*(?:,\s*(\d{1,3})\s*)?\))?\s*(NOT\s+NULL|NULL)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    std::vector<FieldClause> fields;
    QSet<QString> names;
    for (const QString& part : Clauses(text)) {
        const auto m = clause.match(part);
        if (!m.hasMatch())
            return std::nullopt;
        const QString name = m.captured(1);
        const auto type = ReadType(m.captured(2), m.captured(3), m.captured(4));
        // Names are compared upper-cased, so "Name" after "NAME" counts as given twice.
        if (!IsValidName(name) || !type || names.contains(name.toUpper()))
            return std::nullopt;
        names.insert(name.toUpper());
        // notNull is true only for NOT NULL; a clause with no NULL word is nullable, like one with
        // NULL.
        fields.push_back({name, *type, m.captured(5).toUpper().startsWith(QLatin1String("NOT"))});
    }
    return fields;
}

}  // namespace dwexrepair
