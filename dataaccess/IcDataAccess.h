#pragma once

#include "platform/adodb/types/AdoEnums.h"

#include <QString>
#include <memory>

namespace adodb {
class Connection;
class Recordset;
}  // namespace adodb

namespace dwexado {

class KeptConnections;

using ConnectionPtr = std::shared_ptr<adodb::Connection>;
using RecordsetPtr = std::shared_ptr<adodb::Recordset>;

// Reads, writes, deletes and tests rows of one database engine. Every member that takes a data
// source opens and closes its own connection (while a run keeps its connections, borrows and
// gives back one of the run's: see RunConnections); record sets come back client-side, detached and
// owned by the caller. Failures are raised as com::ComError with the number of the error that
// occurred and the source "<class>.IcDataAccess_<member>".
// Members in the interface's slot order; the defaults are those of the optional parameters.
class IcDataAccess {
public:
    virtual ~IcDataAccess() = default;

    virtual ConnectionPtr OpenConnection(const QString& strDataSource, const QString& strInitialCatalog) = 0;
    virtual bool CloseConnection(const ConnectionPtr& cn) = 0;
    virtual bool UpdateRecordSet(const QString& strDataSource, const QString& strInitialCatalog,
                                 const RecordsetPtr& rsToUpdate) = 0;
    virtual bool DeleteRecord(const QString& strDataSource, const QString& strInitialCatalog,
                              const QString& strTableName, const QString& strKeyFieldName,
                              const QString& strKeyFieldValue,
                              adodb::DataTypeEnum intFieldDataType = adodb::DataTypeEnum::Char) = 0;
    virtual RecordsetPtr AllTableRecords(const QString& strDataSource, const QString& strInitialCatalog,
                                         const QString& strTableName,
                                         const QString& strFieldsToGet = QStringLiteral("*"),
                                         bool blnReadOnly = true, bool blnOrder = false,
                                         const QString& strOrderBy = QString(),
                                         const QString& strASCorDESC = QStringLiteral("ASC"),
                                         bool blnDistinct = false) = 0;
    virtual RecordsetPtr CustomSqlRs(const QString& strDataSource, const QString& strInitialCatalog,
                                     const QString& strCustomSql, bool blnReadOnly = true) = 0;
    virtual RecordsetPtr SelectRecord(const QString& strDataSource, const QString& strInitialCatalog,
                                      const QString& strTableName, const QString& strFieldsToGet,
                                      const QString& strKeyFieldName, const QString& strKeyFieldValue,
                                      const QString& strOperator = QStringLiteral("="),
                                      adodb::DataTypeEnum intFieldDataType = adodb::DataTypeEnum::Char,
                                      bool blnReadOnly = true, bool blnOrder = false,
                                      const QString& strOrderBy = QString(),
                                      const QString& strASCorDESC = QStringLiteral("ASC"),
                                      bool blnDistinct = false) = 0;
    virtual RecordsetPtr SelectCodes(const QString& strDataSource, const QString& strInitialCatalog,
                                     const QString& strCodeType,
                                     const QString& strTableName = QStringLiteral("codes"),
                                     const QString& strFieldsToGet = QStringLiteral("code, cdesc"),
                                     const QString& strKeyFieldName = QStringLiteral("ctype"),
                                     bool blnReadOnly = true, bool blnOrder = true,
                                     const QString& strOrderBy = QStringLiteral("cdesc"),
                                     const QString& strASCorDESC = QStringLiteral("ASC")) = 0;
    virtual RecordsetPtr MultiRecordSets(const ConnectionPtr& cn, const QString& strMultiRsSql) = 0;
    virtual bool RecordExists(const QString& strDataSource, const QString& strInitialCatalog,
                              const QString& strTableName, const QString& strFieldsToGet,
                              const QString& strKeyFieldName, const QString& strKeyFieldValue,
                              adodb::DataTypeEnum intFieldDataType = adodb::DataTypeEnum::Char) = 0;
    virtual RecordsetPtr SelectRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                           const QString& strTableName, const QString& strFieldsToGet,
                                           const QString& strSqlWhere, bool blnReadOnly = true,
                                           bool blnOrder = false, const QString& strOrderBy = QString(),
                                           const QString& strASCorDESC = QStringLiteral("ASC"),
                                           bool blnDistinct = false) = 0;
    virtual bool DeleteRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                   const QString& strTableName, const QString& strSqlWhere) = 0;
    virtual bool RecordExistsWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                   const QString& strTableName, const QString& strFieldsToGet,
                                   const QString& strSqlWhere) = 0;

    // From now on a connection OpenConnection opens is lent from kept and CloseConnection gives
    // it back there when nothing is under way on it; null opens and closes every connection
    // again. Returns the keeping it replaced. By default the engine keeps nothing.
    virtual KeptConnections* KeepConnectionsIn(KeptConnections* /*kept*/) { return nullptr; }
};

}  // namespace dwexado
