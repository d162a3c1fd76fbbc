/*
 * Assembles SELECT and DELETE texts. The caller's names, fields, operators and conditions are
 * joined unchanged, while key values pass through KeyLiteral::write or SqlLiteral::quoted first.
 * selectHead gives the shared SELECT … FROM start. orderByWhenNamed adds ORDER BY only when it is
 * asked for and a field is named, whereas allTableRecords adds it whenever blnOrder is set.
 * keyEquals supplies the usual key condition for selectWhere and deleteWhere.
 */
#include "dataaccess/common/SqlText.h"

#include "dataaccess/common/SqlLiteral.h"

namespace dwexado {

QString SqlText::selectHead(const QString& fields, const QString& table, bool blnDistinct)
{
    // With fields "*" and table "T": "SELECT * FROM T", or "SELECT DISTINCT * FROM T" when
    // blnDistinct is set.
    return QStringLiteral("SELECT") + (blnDistinct ? QStringLiteral(" DISTINCT ") : QStringLiteral(" ")) + fields
        + QStringLiteral(" FROM ") + table;
}

QString SqlText::orderByClause(const QString& strOrderBy, const QString& strASCorDESC)
{
    // strASCorDESC goes in as given; an empty one leaves a trailing blank, e.g. " ORDER BY Name ".
    return QStringLiteral(" ORDER BY ") + strOrderBy + QLatin1Char(' ') + strASCorDESC;
}

QString SqlText::orderByWhenNamed(bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC)
{
    return blnOrder && !strOrderBy.isEmpty() ? orderByClause(strOrderBy, strASCorDESC) : QString();
}

QString SqlText::allTableRecords(const QString& table, const QString& fields, bool blnOrder,
                                 const QString& strOrderBy, const QString& strASCorDESC, bool blnDistinct)
{
    QString sql = selectHead(fields, table, blnDistinct);
    if (blnOrder)
        sql += orderByClause(strOrderBy, strASCorDESC);
    return sql;
}

QString SqlText::selectRecord(KeyDialect dialect, const QString& table, const QString& fields,
                              const QString& keyField, const QString& keyValue, const QString& strOperator,
                              adodb::DataTypeEnum type, bool blnOrder, const QString& strOrderBy,
                              const QString& strASCorDESC, bool blnDistinct)
{
    // The dialect picks the literal form; with key ID, operator "=" and a literal written as 5,
    // the text reads "... WHERE ID = 5".
    const QString literal = KeyLiteral::write(dialect, keyValue, type);
    return selectHead(fields, table, blnDistinct) + QStringLiteral(" WHERE ") + keyField + QLatin1Char(' ')
        + strOperator + QLatin1Char(' ') + literal + orderByWhenNamed(blnOrder, strOrderBy, strASCorDESC);
}

QString SqlText::selectRecordWhere(const QString& table, const QString& fields, const QString& strSqlWhere,
                                   bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                   bool blnDistinct)
{
    return selectHead(fields, table, blnDistinct) + QStringLiteral(" WHERE ") + strSqlWhere
        + orderByWhenNamed(blnOrder, strOrderBy, strASCorDESC);
}

QString SqlText::selectCodes(KeyDialect dialect, const QString& codeType, const QString& table,
                             const QString& fields, const QString& keyField, bool blnOrder,
                             const QString& strOrderBy, const QString& strASCorDESC)
{
    // The code type is upper-cased before quoting, so "abc" and "ABC" give the same text, and o'k
    // becomes 'O''K'.
    const QString literal = SqlLiteral::quoted(codeType.toUpper(), KeyLiteral::quoting(dialect));
    // selectWhere has no DISTINCT slot, so a codes query never writes DISTINCT.
    return selectWhere(table, fields, keyField + QStringLiteral(" = ") + literal)
        + orderByWhenNamed(blnOrder, strOrderBy, strASCorDESC);
}

QString SqlText::selectWhere(const QString& table, const QString& fields, const QString& condition)
{
    return QStringLiteral("SELECT ") + fields + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
        + condition;
}

QString SqlText::deleteWhere(const QString& table, const QString& condition)
{
    return QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + condition;
}

QString SqlText::keyEquals(const QString& keyField, const QString& literal)
{
    // The same " = " form selectCodes writes inline, so conditions read alike across builders.
    return keyField + QStringLiteral(" = ") + literal;
}

}  // namespace dwexado
