#pragma once

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/common/StringArray.h"
#include "platform/adodb/types/AdoEnums.h"

#include <QString>

namespace dwexado {

// Builds SQL text and key literals in the dialect of one engine. A builder reads no database
// and keeps no state; it catches nothing: a failing step (or a refused key value, see
// KeyValueRules) raises com::ComError and no text is returned.
// Members in the interface's slot order; the defaults are those of the optional parameters.
class IcStrBuild {
public:
    virtual ~IcStrBuild() = default;

    virtual QString SqlSelectCodes(const QString& strCodeType,
                                   const QString& strTableName = QStringLiteral("codes"),
                                   const QString& strFieldsToGet = QStringLiteral("code, cdesc"),
                                   const QString& strKeyFieldName = QStringLiteral("ctype"),
                                   bool blnReadOnly = true, bool blnOrder = true,
                                   const QString& strOrderBy = QStringLiteral("cdesc"),
                                   const QString& strASCorDESC = QStringLiteral("ASC")) const = 0;
    virtual QString SqlSelectRecord(const QString& strTableName, const QString& strFieldsToGet,
                                    const QString& strKeyFieldName, const QString& strKeyFieldValue,
                                    const QString& strOperator = QStringLiteral("="),
                                    adodb::DataTypeEnum intFieldDataType = adodb::DataTypeEnum::Char,
                                    bool blnReadOnly = true, bool blnOrder = false,
                                    const QString& strOrderBy = QString(),
                                    const QString& strASCorDESC = QStringLiteral("ASC"),
                                    bool blnDistinct = false) const = 0;
    virtual QString SqlCustomSqlRs(const QString& strCustomSql, bool blnReadOnly = true, bool blnOrder = false,
                                   const QString& strOrderBy = QString(),
                                   const QString& strASCorDESC = QStringLiteral("ASC")) const = 0;
    virtual QString SqlAllTableRecords(const QString& strTableName,
                                       const QString& strFieldsToGet = QStringLiteral("*"),
                                       bool blnReadOnly = true, bool blnOrder = false,
                                       const QString& strOrderBy = QString(),
                                       const QString& strASCorDESC = QStringLiteral("ASC"),
                                       bool blnDistinct = false) const = 0;
    virtual QString BuildSqlFieldAndValue(const QString& strSqlFieldAndValue, const QString& strKeyFieldName,
                                          const QString& strKeyFieldValue,
                                          adodb::DataTypeEnum intFieldDataType = adodb::DataTypeEnum::Char,
                                          const QString& strOperator = QStringLiteral("="),
                                          const QString& strConnector = QStringLiteral("AND")) const = 0;
    // The array is passed by reference as the interface passes it; it is never written.
    virtual QString BuildSqlFieldValuesFromArray(StringArray& aArrayName, qint16 intDimension = 2,
                                                 qint16 intTakeDimension = 1) const = 0;
    // Walks the record set from its first row to EOF (it is left there).
    virtual QString BuildSqlFieldValuesFromRs(const RecordsetPtr& rs, const QString& strTakeField) const = 0;
    virtual QString BuildSqlMultiRs(const QString& strMultiRsSql, const QString& strSqlToAdd) const = 0;
};

}  // namespace dwexado
