/*
 * Builds SQL text for the dialect builders. Selects are delegated to SqlText with the builder's
 * selectDialect, conditions are joined from field, operator and operand, and value lists are
 * quoted from an array or a record set column. Subclass hooks supply className, selectDialect,
 * quoting, operatorGap and operand. refusing gives a source-less refusal the source
 * "<class>.IcStrBuild_<member>"; errors that already carry a source pass through.
 */
#include "dataaccess/common/SqlBuilder.h"

#include "dataaccess/common/KeyValueRules.h"
#include "dataaccess/common/RuntimeErrors.h"
#include "dataaccess/common/SqlLiteral.h"
#include "dataaccess/common/SqlText.h"
#include "platform/adodb/recordset/Recordset.h"

#include <limits>

namespace dwexado {

namespace {
// Leading and trailing blanks only; tabs and line ends stay in the value.
QString trimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == QLatin1Char(' '))
        ++start;
    while (end > start && text.at(end - 1) == QLatin1Char(' '))
        --end;
    // For example "  ab\t " gives "ab\t".
    return text.mid(start, end - start);
}
}  // namespace

QString SqlBuilder::refusing(const char* member, const std::function<QString()>& build) const
{
    try {
        return build();
    } catch (const com::ComError& error) {
        // An error that already names a source, such as a runtime error, is rethrown as it is.
        if (!error.source().isEmpty())
            throw;
        throw error.withSource(className() + QStringLiteral(".IcStrBuild_") + QLatin1String(member));
    }
}

QString SqlBuilder::SqlSelectCodes(const QString& strCodeType, const QString& strTableName,
                                   const QString& strFieldsToGet, const QString& strKeyFieldName, bool,
                                   bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC) const
{
    return SqlText::selectCodes(selectDialect(), strCodeType, strTableName, strFieldsToGet, strKeyFieldName, blnOrder,
                                strOrderBy, strASCorDESC);
}

QString SqlBuilder::SqlSelectRecord(const QString& strTableName, const QString& strFieldsToGet,
                                    const QString& strKeyFieldName, const QString& strKeyFieldValue,
                                    const QString& strOperator, adodb::DataTypeEnum intFieldDataType, bool,
                                    bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                    bool blnDistinct) const
{
    return refusing("SqlSelectRecord", [&] {
        return SqlText::selectRecord(selectDialect(), strTableName, strFieldsToGet, strKeyFieldName, strKeyFieldValue,
                                     strOperator, intFieldDataType, blnOrder, strOrderBy, strASCorDESC, blnDistinct);
    });
}

QString SqlBuilder::SqlCustomSqlRs(const QString& strCustomSql, bool, bool blnOrder, const QString& strOrderBy,
                                   const QString& strASCorDESC) const
{
    // Only an order clause is added to the caller's text; the read-only flag is ignored here as in
    // the other builders.
    return blnOrder ? strCustomSql + SqlText::orderByClause(strOrderBy, strASCorDESC) : strCustomSql;
}

QString SqlBuilder::SqlAllTableRecords(const QString& strTableName, const QString& strFieldsToGet, bool,
                                       bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                       bool blnDistinct) const
{
    return SqlText::allTableRecords(strTableName, strFieldsToGet, blnOrder, strOrderBy, strASCorDESC, blnDistinct);
}

QString SqlBuilder::BuildSqlFieldAndValue(const QString& strSqlFieldAndValue, const QString& strKeyFieldName,
                                          const QString& strKeyFieldValue, adodb::DataTypeEnum intFieldDataType,
                                          const QString& strOperator, const QString& strConnector) const
{
    return refusing("BuildSqlFieldAndValue", [&] {
        // The test ignores case, so "in" also makes the operand a parenthesised list.
        const bool inList = strOperator.toUpper() == QLatin1String("IN");
        const QString condition = strKeyFieldName + QLatin1Char(' ') + strOperator + operatorGap()
            + operand(strKeyFieldValue, intFieldDataType, inList);
        if (strSqlFieldAndValue.isEmpty())
            return condition;
        if (strConnector.isEmpty())
            return strSqlFieldAndValue + QLatin1Char(' ') + condition;
        // Two blanks go before the connector: the prior text, two blanks, the connector, one
        // blank, then the new condition.
        return strSqlFieldAndValue + QStringLiteral("  ") + strConnector + QLatin1Char(' ') + condition;
    });
}

QString SqlBuilder::inParentheses(const QString& text)
{
    return QLatin1Char('(') + text + QLatin1Char(')');
}

QString SqlBuilder::inListQuoted(const QString& value, SqlLiteral::Quoting quoting)
{
    // A value that already starts with a quote is taken as a ready quoted list and only wrapped,
    // e.g. "'a','b'" becomes "('a','b')".
    if (value.startsWith(QLatin1Char('\'')))
        return inParentheses(value);
    return inParentheses(SqlLiteral::quoted(value, quoting));
}

QString SqlBuilder::bareNumber(const QString& value, bool inList)
{
    // In a list "1, 2" becomes "(1, 2)"; a single value must pass the strict number test and stays
    // bare.
    return inList ? inParentheses(KeyValueRules::requireNumberList(value)) : KeyValueRules::requireNumber(value);
}

QString SqlBuilder::BuildSqlFieldValuesFromArray(StringArray& aArrayName, qint16 intDimension,
                                                 qint16 intTakeDimension) const
{
    const bool twoDimensions = intDimension == 2;
    // The array must have exactly the dimensions the caller says; a never-sized one has none.
    if (aArrayName.dimensions() != (twoDimensions ? 2 : 1))
        throw runtimeError(com::errors::SubscriptOutOfRange);
    // An upper bound below zero means the first dimension holds no elements, so the list is empty.
    const int upper = aArrayName.upperBound(1);
    if (upper < 0)
        return QString();
    // The index runs in a 16-bit counter, the cut length is held in one too.
    if (upper >= std::numeric_limits<qint16>::max())
        throw runtimeError(com::errors::Overflow);
    const auto element = [&](int i) -> const QString& {
        return twoDimensions ? aArrayName.at(i, intTakeDimension) : aArrayName.at(i);
    };
    // Every element is cut to the length of element 0: with "AB" first, a later "ABCD" becomes
    // "AB", while shorter elements stay whole.
    const qsizetype cut = element(0).size();
    if (cut > std::numeric_limits<qint16>::max())
        throw runtimeError(com::errors::Overflow);

    QString list;
    for (int i = 0; i <= upper; ++i) {
        if (i > 0)
            list += QStringLiteral(", ");
        // Blanks are trimmed after the cut, so "A  " cut to three characters is written as 'A'.
        list += SqlLiteral::quoted(trimBlanks(element(i).left(cut)), quoting());
    }
    return list;
}

QString SqlBuilder::BuildSqlFieldValuesFromRs(const RecordsetPtr& rs, const QString& strTakeField) const
{
    if (!rs)
        throw runtimeError(com::errors::ObjectNotSet);
    // A record set with no rows gives an empty list before the field is looked up.
    if (rs->IsBOF() && rs->IsEOF())
        return QString();
    // The field is looked up once; the loop reads its Value again after each move, expecting it to
    // follow the current row.
    adodb::Field& field = rs->Fields().Item(strTakeField);
    QString list;
    // The list starts at the first row wherever the cursor was, and the loop leaves the record set
    // at EOF.
    rs->MoveFirst();
    for (bool first = true; !rs->IsEOF(); first = false) {
        if (!first)
            list += QStringLiteral(", ");
        // Variant's text is locale-free: numbers with ".", dates month first.
        list += SqlLiteral::quoted(field.Value().toString(), quoting());
        rs->MoveNext();
    }
    return list;
}

QString SqlBuilder::BuildSqlMultiRs(const QString& strMultiRsSql, const QString& strSqlToAdd) const
{
    if (strMultiRsSql.isEmpty())
        return strSqlToAdd;
    // Statements are joined by a bare ';', e.g. "SELECT a" and "SELECT b" give "SELECT a;SELECT
    // b".
    return strMultiRsSql + QLatin1Char(';') + strSqlToAdd;
}

}  // namespace dwexado
