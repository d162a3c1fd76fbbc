#pragma once

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/common/KeyLiteral.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/ComError.h"

#include <QString>
#include <functional>
#include <optional>

namespace dwexado {

// The member shape every engine shares: open its own connection (or borrow one the run keeps),
// build the SQL text, run it, detach a returned record set, close the connection (or give it
// back); on failure close the connection it opened (never the caller's) and raise the first
// error under "<class>.IcDataAccess_<member>".
// An engine is this class plus its differences: its class name, the steps of its open, its
// key literals, how it cleans error descriptions and what it does around a batch update.
class AdoEngine : public com::ComObject, public IcDataAccess {
public:
    ConnectionPtr OpenConnection(const QString& strDataSource, const QString& strInitialCatalog) override;
    bool CloseConnection(const ConnectionPtr& cn) override;
    bool UpdateRecordSet(const QString& strDataSource, const QString& strInitialCatalog,
                         const RecordsetPtr& rsToUpdate) override;
    bool DeleteRecord(const QString& strDataSource, const QString& strInitialCatalog, const QString& strTableName,
                      const QString& strKeyFieldName, const QString& strKeyFieldValue,
                      adodb::DataTypeEnum intFieldDataType) override;
    RecordsetPtr AllTableRecords(const QString& strDataSource, const QString& strInitialCatalog,
                                 const QString& strTableName, const QString& strFieldsToGet, bool blnReadOnly,
                                 bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                 bool blnDistinct) override;
    RecordsetPtr CustomSqlRs(const QString& strDataSource, const QString& strInitialCatalog,
                             const QString& strCustomSql, bool blnReadOnly) override;
    RecordsetPtr SelectRecord(const QString& strDataSource, const QString& strInitialCatalog,
                              const QString& strTableName, const QString& strFieldsToGet,
                              const QString& strKeyFieldName, const QString& strKeyFieldValue,
                              const QString& strOperator, adodb::DataTypeEnum intFieldDataType, bool blnReadOnly,
                              bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                              bool blnDistinct) override;
    RecordsetPtr SelectCodes(const QString& strDataSource, const QString& strInitialCatalog,
                             const QString& strCodeType, const QString& strTableName, const QString& strFieldsToGet,
                             const QString& strKeyFieldName, bool blnReadOnly, bool blnOrder,
                             const QString& strOrderBy, const QString& strASCorDESC) override;
    RecordsetPtr MultiRecordSets(const ConnectionPtr& cn, const QString& strMultiRsSql) override;
    bool RecordExists(const QString& strDataSource, const QString& strInitialCatalog, const QString& strTableName,
                      const QString& strFieldsToGet, const QString& strKeyFieldName,
                      const QString& strKeyFieldValue, adodb::DataTypeEnum intFieldDataType) override;
    RecordsetPtr SelectRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                   const QString& strTableName, const QString& strFieldsToGet,
                                   const QString& strSqlWhere, bool blnReadOnly, bool blnOrder,
                                   const QString& strOrderBy, const QString& strASCorDESC,
                                   bool blnDistinct) override;
    bool DeleteRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                           const QString& strTableName, const QString& strSqlWhere) override;
    bool RecordExistsWhere(const QString& strDataSource, const QString& strInitialCatalog,
                           const QString& strTableName, const QString& strFieldsToGet,
                           const QString& strSqlWhere) override;
    KeptConnections* KeepConnectionsIn(KeptConnections* kept) override;

protected:
    // The class name that error sources carry, e.g. "clsVfpAdo".
    virtual QString className() const = 0;

    // The engine's own open: create the connection, set provider, time-out and connection
    // string, Open. Raises the platform's error unchanged; each step goes through openStep.
    virtual ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const = 0;
    // How often one open step is tried when it fails with E_FAIL; 1 means once, no repeat.
    virtual int openStepAttempts() const { return 1; }
    // Pause between two attempts of an open step, in milliseconds.
    virtual int openRetryPauseMs() const { return 0; }
    // Runs one step of the open, repeating it on E_FAIL as openStepAttempts() allows; the steps
    // before it are not repeated.
    void openStep(const std::function<void()>& step) const;
    // The usual open: a new connection, its provider (when given), its time-out (when given)
    // and its connection string set in that order, then Open with every argument left empty.
    ConnectionPtr openConnectionWith(const std::optional<QString>& provider, std::optional<int> timeoutSeconds,
                                     const QString& connectionString) const;
    // A data source path as it goes after "keyword=" in a connection string: as it is, unless a
    // ';' or a brace in it would end the value or start another pair, when it is braced.
    static QString dataSourceValue(const QString& strDataSource);

    // An error description as this engine raises it (the FoxPro engines drop the ODBC driver's
    // prefix; the others pass it unchanged).
    virtual QString cleanDescription(const QString& description) const { return description; }
    // The description OpenConnection raises for a failed open (before cleanDescription).
    virtual QString openFailureDescription(const QString& description) const { return description; }

    // Key literals of SelectRecord and RecordExists, and of DeleteRecord.
    virtual KeyDialect keyDialect() const = 0;
    virtual QString deleteKeyLiteral(const QString& value, adodb::DataTypeEnum type) const;

    // Around UpdateRecordSet's batch: settings made on the attached record set before it, and
    // a failure the engine reports as success (the connection then stays attached and open).
    // A hook that raises replaces the first error.
    virtual void prepareBatchUpdate(adodb::Recordset& rs) const;
    virtual bool toleratesUpdateFailure(const RecordsetPtr& rs, const com::ComError& error) const;

    // The error raised to the caller: the same number, this engine's source for the member,
    // the cleaned description.
    com::ComError raised(const QString& member, const com::ComError& error) const;

private:
    template <class Result>
    Result onOwnConnection(const QString& member, const QString& strDataSource, const QString& strInitialCatalog,
                           const std::function<Result(const ConnectionPtr&)>& work);

    RecordsetPtr readRecordset(const QString& member, const QString& strDataSource,
                               const QString& strInitialCatalog, bool blnReadOnly,
                               const std::function<QString()>& buildSql);
    bool executeStatement(const QString& member, const QString& strDataSource, const QString& strInitialCatalog,
                          const std::function<QString()>& buildSql);
    bool rowsExist(const QString& member, const QString& strDataSource, const QString& strInitialCatalog,
                   const std::function<QString()>& buildSql);

    // Where the connections go while a run keeps them; null when none does.
    KeptConnections* m_kept = nullptr;
};

}  // namespace dwexado
