#pragma once

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/common/KeyLiteral.h"
#include "dataaccess/common/SqlLiteral.h"
#include "platform/component/ClassRegistry.h"

#include <QString>
#include <functional>

namespace dwexado {

// The six members that read the same in every dialect, and the frame of the two that differ:
// SqlSelectRecord writes the dialect's key literal, BuildSqlFieldAndValue the dialect's
// operand after the operator. A dialect is this class plus those differences.
class SqlBuilder : public com::ComObject, public IcStrBuild {
public:
    QString SqlSelectCodes(const QString& strCodeType, const QString& strTableName, const QString& strFieldsToGet,
                           const QString& strKeyFieldName, bool blnReadOnly, bool blnOrder, const QString& strOrderBy,
                           const QString& strASCorDESC) const override;
    QString SqlSelectRecord(const QString& strTableName, const QString& strFieldsToGet,
                            const QString& strKeyFieldName, const QString& strKeyFieldValue,
                            const QString& strOperator, adodb::DataTypeEnum intFieldDataType, bool blnReadOnly,
                            bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                            bool blnDistinct) const override;
    QString SqlCustomSqlRs(const QString& strCustomSql, bool blnReadOnly, bool blnOrder, const QString& strOrderBy,
                           const QString& strASCorDESC) const override;
    QString SqlAllTableRecords(const QString& strTableName, const QString& strFieldsToGet, bool blnReadOnly,
                               bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                               bool blnDistinct) const override;
    QString BuildSqlFieldAndValue(const QString& strSqlFieldAndValue, const QString& strKeyFieldName,
                                  const QString& strKeyFieldValue, adodb::DataTypeEnum intFieldDataType,
                                  const QString& strOperator, const QString& strConnector) const override;
    QString BuildSqlFieldValuesFromArray(StringArray& aArrayName, qint16 intDimension,
                                         qint16 intTakeDimension) const override;
    QString BuildSqlFieldValuesFromRs(const RecordsetPtr& rs, const QString& strTakeField) const override;
    QString BuildSqlMultiRs(const QString& strMultiRsSql, const QString& strSqlToAdd) const override;

protected:
    // The class name that the source of a refused key value carries, e.g. "clsVfpStr".
    virtual QString className() const = 0;
    // The key literal of SqlSelectRecord.
    virtual KeyDialect selectDialect() const = 0;
    // What follows the operator in BuildSqlFieldAndValue: the opening delimiter, the value form and
    // the closing delimiter. inList is true for the IN operator. Raises the key refusal for a value
    // or a type that has no literal form.
    virtual QString operand(const QString& value, adodb::DataTypeEnum type, bool inList) const = 0;
    // What stands between the operator and the operand: one blank, none in the Access dialect.
    virtual QString operatorGap() const { return QStringLiteral(" "); }
    // How every value this dialect puts between single quotes is escaped.
    SqlLiteral::Quoting quoting() const { return KeyLiteral::quoting(selectDialect()); }

    // Shared forms of the operand under IN: a ready list that already opens with its own
    // delimiter passes unchanged, any other value gets the delimiters and stays one literal.
    static QString inParentheses(const QString& text);
    static QString inListQuoted(const QString& value, SqlLiteral::Quoting quoting = SqlLiteral::Quoting::Standard);
    // A number written bare: one number, or under IN a ready list of numbers in parentheses.
    static QString bareNumber(const QString& value, bool inList);

private:
    // Runs a member that may refuse a key value, naming the member in the refusal's source.
    QString refusing(const char* member, const std::function<QString()>& build) const;
};

}  // namespace dwexado
