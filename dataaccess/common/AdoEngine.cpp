/*
 * Implements the IcDataAccess members once for every engine and leaves each subclass only how to
 * open, what to call itself and which key dialect to use. Every data member runs through
 * onOwnConnection. It opens a ScopedConnection, builds its SQL inside the work, runs it and
 * closes, and it re-raises any com::ComError with the source "<class>.IcDataAccess_<member>".
 * While a run has installed m_kept, OpenConnection and CloseConnection lend and take back pooled
 * connections, so these members reuse them. Reads return client-side record sets detached from the
 * closed connection.
 */
#include "dataaccess/common/AdoEngine.h"

#include "dataaccess/KeptConnections.h"
#include "dataaccess/ScopedConnection.h"
#include "dataaccess/common/RuntimeErrors.h"
#include "dataaccess/common/SqlText.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/recordset/Recordset.h"

#include <chrono>
#include <thread>
#include <utility>

namespace dwexado {

namespace {
using adodb::CursorLocationEnum;
using adodb::CursorTypeEnum;
using adodb::LockTypeEnum;

// Raises ObjectNotSet for a null pointer instead of letting the call dereference it, and returns
// the same pointer, so it can wrap an argument inline.
template <class Ptr>
const Ptr& required(const Ptr& object)
{
    if (!object)
        throw runtimeError(com::errors::ObjectNotSet);
    return object;
}

// Read-only gives a forward-only cursor with read-only locks. Otherwise it gives a static cursor
// with batch-optimistic locks, so the caller can edit rows and send them later through
// UpdateRecordSet's UpdateBatch.
RecordsetPtr newRecordset(CursorLocationEnum location, bool readOnly)
{
    auto rs = std::make_shared<adodb::Recordset>();
    rs->SetCursorLocation(location);
    rs->SetCursorType(readOnly ? CursorTypeEnum::OpenForwardOnly : CursorTypeEnum::OpenStatic);
    rs->SetLockType(readOnly ? LockTypeEnum::ReadOnly : LockTypeEnum::BatchOptimistic);
    return rs;
}

// Sets source and connection and opens with every argument unspecified, so the settings apply.
void openOn(adodb::Recordset& rs, const QString& sql, const ConnectionPtr& cn)
{
    rs.SetSource(sql);
    rs.SetActiveConnection(cn);
    rs.Open();
}
}  // namespace

// ---- the shared member shape ----

template <class Result>
Result AdoEngine::onOwnConnection(const QString& member, const QString& strDataSource,
                                  const QString& strInitialCatalog,
                                  const std::function<Result(const ConnectionPtr&)>& work)
{
    // Held in an optional so that a failed open leaves nothing to close. When work or Close
    // raises, the scope's destructor still closes the connection.
    std::optional<ScopedConnection> cn;
    try {
        cn.emplace(*this, strDataSource, strInitialCatalog);
        // The SQL is built inside work, so a builder failure, such as a refused key value, is also
        // reported under this member's source.
        Result result = work(cn->get());
        // A failure of this close is raised. Only when an earlier step failed does the destructor
        // swallow its close failure.
        cn->Close();
        return result;
    } catch (const com::ComError& error) {
        // Keeps the error number but replaces the source and cleans the description, so every
        // failure names the outer member and not the inner call.
        throw raised(member, error);
    }
}

com::ComError AdoEngine::raised(const QString& member, const com::ComError& error) const
{
    // Example: a failure inside clsAccAdo's SelectRecord gets the source
    // "clsAccAdo.IcDataAccess_SelectRecord", with its number unchanged.
    return com::ComError(error.number(), className() + QStringLiteral(".IcDataAccess_") + member,
                         cleanDescription(error.description()));
}

void AdoEngine::openStep(const std::function<void()>& step) const
{
    // Retries a step only while it raises com::errors::Unspecified, up to openStepAttempts()
    // tries, pausing openRetryPauseMs() between tries when that is above zero. Any other error, or
    // the failure of the last try, goes straight out. Example: with three attempts, two
    // Unspecified failures followed by a success return normally.
    for (int attempt = 1;; ++attempt) {
        try {
            step();
            return;
        } catch (const com::ComError& error) {
            if (error.number() != com::errors::Unspecified || attempt >= openStepAttempts())
                throw;
            if (openRetryPauseMs() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(openRetryPauseMs()));
        }
    }
}

QString AdoEngine::dataSourceValue(const QString& strDataSource)
{
    // Quotes the data source only when it holds ';', '{' or '}', which would otherwise break the
    // key=value list; any other text goes in as given.
    const bool splits = strDataSource.contains(u';') || strDataSource.contains(u'{') || strDataSource.contains(u'}');
    return splits ? adodb::ConnectionString::QuoteValue(strDataSource) : strDataSource;
}

ConnectionPtr AdoEngine::openConnectionWith(const std::optional<QString>& provider,
                                            std::optional<int> timeoutSeconds,
                                            const QString& connectionString) const
{
    // Each step is retried on its own, so a retried Open does not recreate the object or set the
    // provider and time-out again. The provider and time-out are set only when given, and always
    // before the connection string.
    ConnectionPtr cn;
    openStep([&] { cn = std::make_shared<adodb::Connection>(); });
    if (provider)
        openStep([&] { cn->SetProvider(*provider); });
    if (timeoutSeconds)
        openStep([&] { cn->SetConnectionTimeout(*timeoutSeconds); });
    openStep([&] { cn->SetConnectionString(connectionString); });
    openStep([&] { cn->Open(QString(), QString(), QString(), static_cast<int>(adodb::ConnectOptionEnum::Unspecified)); });
    return cn;
}

// Every read goes through here, with its member name for the error source and its SQL built lazily
// inside the connection's work.
RecordsetPtr AdoEngine::readRecordset(const QString& member, const QString& strDataSource,
                                      const QString& strInitialCatalog, bool blnReadOnly,
                                      const std::function<QString()>& buildSql)
{
    return onOwnConnection<RecordsetPtr>(member, strDataSource, strInitialCatalog, [&](const ConnectionPtr& cn) {
        const QString sql = buildSql();
        RecordsetPtr rs = newRecordset(CursorLocationEnum::UseClient, blnReadOnly);
        openOn(*rs, sql, cn);
        // Detached after opening: with a client cursor its rows stay readable once onOwnConnection
        // closes the connection, and the caller owns the record set.
        rs->SetActiveConnection(nullptr);
        return rs;
    });
}

bool AdoEngine::executeStatement(const QString& member, const QString& strDataSource,
                                 const QString& strInitialCatalog, const std::function<QString()>& buildSql)
{
    return onOwnConnection<bool>(member, strDataSource, strInitialCatalog, [&](const ConnectionPtr& cn) {
        const QString sql = buildSql();
        // Runs with ExecuteNoRecords and reads no count of affected rows, so true means only that
        // nothing raised; a delete that matched no row also gives true.
        cn->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
        return true;
    });
}

bool AdoEngine::rowsExist(const QString& member, const QString& strDataSource, const QString& strInitialCatalog,
                          const std::function<QString()>& buildSql)
{
    return onOwnConnection<bool>(member, strDataSource, strInitialCatalog, [&](const ConnectionPtr& cn) {
        const QString sql = buildSql();
        // A server-side read-only cursor is enough here, because only whether a first row exists
        // is read. It is closed before the connection is.
        RecordsetPtr rs = newRecordset(CursorLocationEnum::UseServer, true);
        openOn(*rs, sql, cn);
        // BOF and EOF both set means the query returned no rows.
        const bool found = !(rs->IsBOF() && rs->IsEOF());
        rs->Close();
        return found;
    });
}

// ---- connection ----

ConnectionPtr AdoEngine::OpenConnection(const QString& strDataSource, const QString& strInitialCatalog)
{
    // Without a keeping, every call opens afresh. With one, a waiting connection to the same data
    // source and catalog is returned as it is, with no open step.
    if (m_kept) {
        if (ConnectionPtr kept = m_kept->Lend(strDataSource, strInitialCatalog))
            return kept;
    }
    ConnectionPtr cn;
    try {
        cn = openSteps(strDataSource, strInitialCatalog);
    } catch (const com::ComError& error) {
        // Only a fresh open can fail here. Its description is first reworded by
        // openFailureDescription and then given this member's source.
        throw raised(QStringLiteral("OpenConnection"), error.withDescription(openFailureDescription(error.description())));
    }
    if (m_kept)
        m_kept->Lent(strDataSource, strInitialCatalog, cn);
    return cn;
}

bool AdoEngine::CloseConnection(const ConnectionPtr& cn)
{
    try {
        // Only connections that this keeping lent are pooled; any other connection closes
        // normally, even while a run keeps connections.
        if (m_kept && m_kept->IsLent(required(cn))) {
            // Given back at rest, it counts as closed; one with work still under way is closed.
            if (cn->State() == adodb::ObjectStateEnum::Open && cn->Session()->ResetForReuse()) {
                m_kept->GiveBack(cn);
                return false;
            }
            // A lent connection that cannot be reset is dropped from the loans and closed below,
            // so it is never lent again.
            m_kept->Forget(cn);
        }
        // required runs here as well, for the path where no keeping is installed or the connection
        // is not lent.
        required(cn)->Close();
        // True while the connection is still open, so a successful close gives False.
        return cn->State() != adodb::ObjectStateEnum::Closed;
    } catch (const com::ComError& error) {
        throw raised(QStringLiteral("CloseConnection"), error);
    }
}

KeptConnections* AdoEngine::KeepConnectionsIn(KeptConnections* kept)
{
    // Returns the keeping it replaced, so that RunConnections can hand an outer run's keeping back
    // to the engine.
    return std::exchange(m_kept, kept);
}

// ---- reads ----

RecordsetPtr AdoEngine::AllTableRecords(const QString& strDataSource, const QString& strInitialCatalog,
                                        const QString& strTableName, const QString& strFieldsToGet, bool blnReadOnly,
                                        bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC,
                                        bool blnDistinct)
{
    return readRecordset(QStringLiteral("AllTableRecords"), strDataSource, strInitialCatalog, blnReadOnly, [&] {
        return SqlText::allTableRecords(strTableName, strFieldsToGet, blnOrder, strOrderBy, strASCorDESC,
                                        blnDistinct);
    });
}

RecordsetPtr AdoEngine::CustomSqlRs(const QString& strDataSource, const QString& strInitialCatalog,
                                    const QString& strCustomSql, bool blnReadOnly)
{
    // The caller's SQL is used unchanged.
    return readRecordset(QStringLiteral("CustomSqlRs"), strDataSource, strInitialCatalog, blnReadOnly,
                         [&] { return strCustomSql; });
}

RecordsetPtr AdoEngine::SelectRecord(const QString& strDataSource, const QString& strInitialCatalog,
                                     const QString& strTableName, const QString& strFieldsToGet,
                                     const QString& strKeyFieldName, const QString& strKeyFieldValue,
                                     const QString& strOperator, adodb::DataTypeEnum intFieldDataType,
                                     bool blnReadOnly, bool blnOrder, const QString& strOrderBy,
                                     const QString& strASCorDESC, bool blnDistinct)
{
    return readRecordset(QStringLiteral("SelectRecord"), strDataSource, strInitialCatalog, blnReadOnly, [&] {
        // Only SelectRecord and SelectCodes pass keyDialect, because they turn a key value into a
        // literal. The Where forms take the caller's clause as given.
        return SqlText::selectRecord(keyDialect(), strTableName, strFieldsToGet, strKeyFieldName, strKeyFieldValue,
                                     strOperator, intFieldDataType, blnOrder, strOrderBy, strASCorDESC,
                                     blnDistinct);
    });
}

RecordsetPtr AdoEngine::SelectRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                          const QString& strTableName, const QString& strFieldsToGet,
                                          const QString& strSqlWhere, bool blnReadOnly, bool blnOrder,
                                          const QString& strOrderBy, const QString& strASCorDESC, bool blnDistinct)
{
    return readRecordset(QStringLiteral("SelectRecordWhere"), strDataSource, strInitialCatalog, blnReadOnly, [&] {
        return SqlText::selectRecordWhere(strTableName, strFieldsToGet, strSqlWhere, blnOrder, strOrderBy,
                                          strASCorDESC, blnDistinct);
    });
}

RecordsetPtr AdoEngine::SelectCodes(const QString& strDataSource, const QString& strInitialCatalog,
                                    const QString& strCodeType, const QString& strTableName,
                                    const QString& strFieldsToGet, const QString& strKeyFieldName, bool blnReadOnly,
                                    bool blnOrder, const QString& strOrderBy, const QString& strASCorDESC)
{
    return readRecordset(QStringLiteral("SelectCodes"), strDataSource, strInitialCatalog, blnReadOnly, [&] {
        return SqlText::selectCodes(keyDialect(), strCodeType, strTableName, strFieldsToGet, strKeyFieldName, blnOrder,
                                    strOrderBy, strASCorDESC);
    });
}

// Uses the caller's connection, does not open or close it, and does not detach the server-side
// record set, so its rows are read through cn.
RecordsetPtr AdoEngine::MultiRecordSets(const ConnectionPtr& cn, const QString& strMultiRsSql)
{
    try {
        RecordsetPtr rs = newRecordset(CursorLocationEnum::UseServer, true);
        openOn(*rs, strMultiRsSql, required(cn));
        return rs;
    } catch (const com::ComError& error) {
        throw raised(QStringLiteral("MultiRecordSets"), error);
    }
}

// ---- writes and existence tests ----

QString AdoEngine::deleteKeyLiteral(const QString& value, adodb::DataTypeEnum type) const
{
    return KeyLiteral::write(keyDialect(), value, type);
}

// No preparation by default; an engine overrides this to adjust the record set before UpdateBatch.
void AdoEngine::prepareBatchUpdate(adodb::Recordset&) const
{
}

// By default every update failure is raised.
bool AdoEngine::toleratesUpdateFailure(const RecordsetPtr&, const com::ComError&) const
{
    return false;
}

bool AdoEngine::UpdateRecordSet(const QString& strDataSource, const QString& strInitialCatalog,
                                const RecordsetPtr& rsToUpdate)
{
    const QString member = QStringLiteral("UpdateRecordSet");
    std::optional<ScopedConnection> cn;
    try {
        cn.emplace(*this, strDataSource, strInitialCatalog);
        // Attaching the record set to this call's connection sends its pending changes to this
        // data source and catalog.
        required(rsToUpdate)->SetActiveConnection(cn->get());
        prepareBatchUpdate(*rsToUpdate);
        rsToUpdate->UpdateBatch(adodb::AffectEnum::AllChapters);
        // The record set is not detached: it stays with the connection that is closed here.
        cn->Close();
        return true;
    } catch (const com::ComError& error) {
        com::ComError failure = error;
        try {
            // When the hook tolerates the failure, the call returns true and releases the
            // connection, which stays open under the record set. If the hook itself raises, that
            // error replaces the original one.
            if (toleratesUpdateFailure(rsToUpdate, error)) {
                // Reported as success: the connection stays attached and open.
                if (cn)
                    cn->Release();
                return true;
            }
        } catch (const com::ComError& hookError) {
            failure = hookError;
        }
        // Either failure is raised with this member's source. The scope then closes the connection
        // and drops any failure of that close.
        throw raised(member, failure);
    }
}

bool AdoEngine::DeleteRecord(const QString& strDataSource, const QString& strInitialCatalog,
                             const QString& strTableName, const QString& strKeyFieldName,
                             const QString& strKeyFieldValue, adodb::DataTypeEnum intFieldDataType)
{
    // The key value becomes a literal through deleteKeyLiteral, which an engine may override;
    // RecordExists calls KeyLiteral::write directly instead.
    return executeStatement(QStringLiteral("DeleteRecord"), strDataSource, strInitialCatalog, [&] {
        return SqlText::deleteWhere(strTableName,
                                    SqlText::keyEquals(strKeyFieldName, deleteKeyLiteral(strKeyFieldValue, intFieldDataType)));
    });
}

bool AdoEngine::DeleteRecordWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                  const QString& strTableName, const QString& strSqlWhere)
{
    return executeStatement(QStringLiteral("DeleteRecordWhere"), strDataSource, strInitialCatalog,
                            [&] { return SqlText::deleteWhere(strTableName, strSqlWhere); });
}

bool AdoEngine::RecordExists(const QString& strDataSource, const QString& strInitialCatalog,
                             const QString& strTableName, const QString& strFieldsToGet,
                             const QString& strKeyFieldName, const QString& strKeyFieldValue,
                             adodb::DataTypeEnum intFieldDataType)
{
    return rowsExist(QStringLiteral("RecordExists"), strDataSource, strInitialCatalog, [&] {
        // Existence by key uses the engine's key dialect, so the literal form matches what
        // SelectRecord would use for the same value and type.
        return SqlText::selectWhere(strTableName, strFieldsToGet,
                                    SqlText::keyEquals(strKeyFieldName,
                                                       KeyLiteral::write(keyDialect(), strKeyFieldValue, intFieldDataType)));
    });
}

bool AdoEngine::RecordExistsWhere(const QString& strDataSource, const QString& strInitialCatalog,
                                  const QString& strTableName, const QString& strFieldsToGet,
                                  const QString& strSqlWhere)
{
    return rowsExist(QStringLiteral("RecordExistsWhere"), strDataSource, strInitialCatalog,
                     [&] { return SqlText::selectWhere(strTableName, strFieldsToGet, strSqlWhere); });
}

}  // namespace dwexado
