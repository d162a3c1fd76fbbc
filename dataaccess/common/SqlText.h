#pragma once

#include "dataaccess/common/KeyLiteral.h"

#include <QString>

namespace dwexado {

// The statement texts that engines and builders share: names, field lists,
// operators, WHERE texts and ORDER BY texts are the caller's SQL and go in unchanged; key
// values go in only as literals.
class SqlText {
public:
    // "SELECT", " DISTINCT " or " ", fields, " FROM ", table; the ORDER BY clause whenever
    // blnOrder is set, even with an empty strOrderBy.
    static QString allTableRecords(const QString& table, const QString& fields, bool blnOrder,
                                   const QString& strOrderBy, const QString& strASCorDESC, bool blnDistinct);
    // ... " WHERE ", key, " ", operator, " ", literal; ORDER BY only when a field is named.
    static QString selectRecord(KeyDialect dialect, const QString& table, const QString& fields,
                                const QString& keyField, const QString& keyValue, const QString& strOperator,
                                adodb::DataTypeEnum type, bool blnOrder, const QString& strOrderBy,
                                const QString& strASCorDESC, bool blnDistinct);
    // ... " WHERE " and the caller's condition; ORDER BY only when a field is named.
    static QString selectRecordWhere(const QString& table, const QString& fields, const QString& strSqlWhere,
                                     bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                     bool blnDistinct);
    // "SELECT ", fields, " FROM ", table, " WHERE ", key, " = '", the code type in upper case
    // (quotes doubled), "'"; ORDER BY only when a field is named.
    static QString selectCodes(KeyDialect dialect, const QString& codeType, const QString& table, const QString& fields,
                               const QString& keyField, bool blnOrder, const QString& strOrderBy,
                               const QString& strASCorDESC);
    // "SELECT ", fields, " FROM ", table, " WHERE ", condition: existence tests.
    static QString selectWhere(const QString& table, const QString& fields, const QString& condition);
    // "DELETE FROM ", table, " WHERE ", condition. The condition is never empty here: a key
    // without a literal form is refused before this text is built.
    static QString deleteWhere(const QString& table, const QString& condition);
    // key, " = ", literal.
    static QString keyEquals(const QString& keyField, const QString& literal);

    // " ORDER BY ", strOrderBy, " ", strASCorDESC.
    static QString orderByClause(const QString& strOrderBy, const QString& strASCorDESC);
    // The clause when blnOrder is set and strOrderBy is not empty, else nothing.
    static QString orderByWhenNamed(bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC);

private:
    static QString selectHead(const QString& fields, const QString& table, bool blnDistinct);
};

}  // namespace dwexado
