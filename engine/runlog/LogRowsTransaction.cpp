/*
 * Writes run-log rows inside one staging transaction, either owned (begun in the constructor and
 * committed by Commit) or joined to one already open. WriteRows copies an added-only set into
 * fresh sets opened on the transaction's connection, a part at a time, each sent by its own batch
 * update. NewRowWriter and WriteChanges use the same connection, so nothing they write lands
 * before the commit. ReadTable and ReadRow give client-side static sets detached from the
 * connection, which WriteChanges binds again to write them back.
 */
#include "engine/runlog/LogRowsTransaction.h"

#include "engine/run/StagingTransaction.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"

#include <QScopeGuard>
#include <algorithm>

namespace engine {

LogRowsTransaction::LogRowsTransaction(StagingWait lockWait)
    : m_own(std::make_unique<StagingTransaction>()), m_transaction(*m_own), m_lockWait(std::move(lockWait))
{
    // Begin waits within m_lockWait, and any start other than Begun or Waited raises the
    // transaction's own failure, so a constructed object holds a begun transaction.
    const StagingTransaction::Start start = m_transaction.Begin(m_lockWait);
    if (start != StagingTransaction::Start::Begun && start != StagingTransaction::Start::Waited)
        m_transaction.RaiseFailure();
}

LogRowsTransaction::LogRowsTransaction(StagingTransaction& joined) : m_transaction(joined)
{
    // m_own stays null for a joined transaction, which is how Commit tells it apart.
    if (!m_transaction.IsOpen())
        throw com::ComError(com::errors::IllegalOperation, QStringLiteral("LogRowsTransaction"),
                            QStringLiteral("Run-log rows join only a transaction that is open."));
}

LogRowsTransaction::~LogRowsTransaction() = default;

std::unique_ptr<adodb::Recordset> LogRowsTransaction::NewPart(const adodb::Recordset& like) const
{
    auto part = std::make_unique<adodb::Recordset>();
    part->SetCursorLocation(like.CursorLocation());
    part->SetCursorType(like.CursorType());
    part->SetLockType(like.LockType());
    // Same source, cursor location, cursor type and lock type as `like`, opened on the
    // transaction's connection, so the part's batch update runs inside the open transaction.
    part->Open(like.Source(), m_transaction.Connection());
    return part;
}

void LogRowsTransaction::WriteRows(adodb::Recordset& set, std::int64_t partRows)
{
    // An empty set writes nothing and opens no part.
    if (set.RecordCount() == 0)
        return;
    // Every row must be pending: a set of 5 rows with only 3 pending raises instead of copying
    // rows already written.
    if (set.PendingCount() != set.RecordCount())
        throw com::ComError(com::errors::IllegalOperation, QStringLiteral("LogRowsTransaction"),
                            QStringLiteral("Only rows added and not yet written can be written as run-log rows."));
    adodb::Fields& from = set.Fields();
    const int columns = from.Count();
    // The row added last is the current one again afterwards, as the set's owner left it, even
    // when a write fails: the owner goes on writing into its row.
    const auto lastAgain = qScopeGuard([&set] { set.MoveLast(); });
    set.MoveFirst();
    while (!set.IsEOF()) {
        const std::unique_ptr<adodb::Recordset> part = NewPart(set);
        adodb::Fields& to = part->Fields();
        // A partRows of 0 or less counts as 1, so each part takes at least one row; with 7 rows
        // and partRows 3 the parts hold 3, 3 and 1 rows.
        for (std::int64_t rows = 0; rows < std::max<std::int64_t>(partRows, 1) && !set.IsEOF(); ++rows) {
            part->AddNew();
            for (int column = 0; column < columns; ++column)
                to[column].SetValue(from[column].Value());
            part->Update();
            set.MoveNext();
        }
        // The part's own transaction joins the one open on the connection: nothing of it lands
        // before the commit.
        part->UpdateBatch(adodb::AffectEnum::AllChapters);
    }
}

std::unique_ptr<adodb::BatchWriter>
LogRowsTransaction::NewRowWriter(const std::vector<adodb::ColumnInfo>& columns) const
{
    // The writer's own transaction joins the one open on the connection: nothing of it lands
    // before the commit.
    return std::make_unique<adodb::BatchWriter>(*m_transaction.Connection()->Session(), columns,
                                                adodb::UpdateCriteriaEnum::Key, QString());
}

void LogRowsTransaction::WriteChanges(adodb::Recordset& set)
{
    if (set.PendingCount() == 0)
        return;
    // Binding the set to the transaction's connection makes its batch update run within that
    // transaction.
    set.SetActiveConnection(m_transaction.Connection());
    set.UpdateBatch(adodb::AffectEnum::AllChapters);
}

std::shared_ptr<adodb::Recordset> LogRowsTransaction::ReadTable(const QString& table) const
{
    return ReadSet(QStringLiteral("SELECT * FROM ") + table);
}

std::shared_ptr<adodb::Recordset> LogRowsTransaction::ReadRow(const QString& table, const QString& keyColumn,
                                                              const QString& key) const
{
    QString quoted = key;
    // Doubling single quotes keeps the key a single SQL string literal; table and keyColumn are
    // inserted as given.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return ReadSet(QStringLiteral("SELECT * FROM %1 WHERE %2 = '%3'").arg(table, keyColumn, quoted));
}

std::shared_ptr<adodb::Recordset> LogRowsTransaction::ReadSet(const QString& sql) const
{
    auto set = std::make_shared<adodb::Recordset>();
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->SetCursorType(adodb::CursorTypeEnum::OpenStatic);
    set->SetLockType(adodb::LockTypeEnum::BatchOptimistic);
    set->Open(sql, m_transaction.Connection());
    // The rows are already fetched on a client static cursor, so detaching keeps them readable
    // while their changes stay pending until WriteChanges binds the set again.
    set->SetActiveConnection(nullptr);
    return set;
}

void LogRowsTransaction::Commit()
{
    if (!m_own)
        throw com::ComError(com::errors::IllegalOperation, QStringLiteral("LogRowsTransaction"),
                            QStringLiteral("A joined transaction is committed by its owner."));
    // The commit waits within the same lockWait the constructor was given.
    m_transaction.Commit(m_lockWait);
}

}  // namespace engine
