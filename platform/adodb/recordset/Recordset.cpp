/*
 * Gives Recordset its public calls by forwarding each one to the RecordsetCore it owns, which
 * holds all of the state. The cursor, lock and source setters call CheckClosed first, so they
 * raise while the set is open and take effect at the next Open.
 */
#include "platform/adodb/recordset/Recordset.h"

#include "platform/adodb/recordset/RecordsetCore.h"

namespace adodb {

Recordset::Recordset() : m_core(std::make_unique<RecordsetCore>()) {}
Recordset::~Recordset() = default;

CursorLocationEnum Recordset::CursorLocation() const { return m_core->location; }
void Recordset::SetCursorLocation(CursorLocationEnum location)
{
    m_core->CheckClosed();
    m_core->location = location;
}
CursorTypeEnum Recordset::CursorType() const { return m_core->cursorType; }
void Recordset::SetCursorType(CursorTypeEnum type)
{
    m_core->CheckClosed();
    m_core->cursorType = type;
}
LockTypeEnum Recordset::LockType() const { return m_core->lockType; }
void Recordset::SetLockType(LockTypeEnum type)
{
    m_core->CheckClosed();
    m_core->lockType = type;
    // Recording that the lock type was chosen lets Open keep a read-only choice for a fabricated
    // set rather than making it batch-optimistic.
    m_core->lockTypeSet = true;
}
QString Recordset::Source() const { return m_core->source; }
void Recordset::SetSource(const QString& source)
{
    m_core->CheckClosed();
    m_core->source = source;
}
ConnectionPtr Recordset::ActiveConnection() const { return m_core->connection; }
void Recordset::SetActiveConnection(const ConnectionPtr& connection) { m_core->SetActiveConnection(connection); }

// The options argument is accepted but not passed on.
void Recordset::Open(const QString& source, const ConnectionPtr& connection, CursorTypeEnum cursorType,
                     LockTypeEnum lockType, int)
{
    m_core->Open(source, connection, cursorType, lockType);
}
void Recordset::Close() { m_core->Close(); }
// Maps the core's open flag onto the two states; no other state is reported.
ObjectStateEnum Recordset::State() const { return m_core->IsOpen() ? ObjectStateEnum::Open : ObjectStateEnum::Closed; }

bool Recordset::IsBOF() const { return m_core->IsBOF(); }
bool Recordset::IsEOF() const { return m_core->IsEOF(); }
void Recordset::MoveFirst() { m_core->MoveFirst(); }
void Recordset::MoveNext() { m_core->MoveNext(); }
void Recordset::MovePrevious() { m_core->MovePrevious(); }
void Recordset::MoveLast() { m_core->MoveLast(); }
std::int64_t Recordset::RecordCount() const { return m_core->RecordCount(); }
std::int64_t Recordset::AbsolutePosition() const { return m_core->AbsolutePosition(); }
void Recordset::SetAbsolutePosition(std::int64_t position) { m_core->SetAbsolutePosition(position); }

Fields& Recordset::Fields() { return m_core->GetFields(); }
const ServerRow* Recordset::HeldRow() const
{
    return m_core->HeldRow();
}
Properties& Recordset::Properties() { return m_core->GetProperties(); }

void Recordset::AddNew() { m_core->AddNew(); }
void Recordset::Update() { m_core->Update(); }
// The affect argument is passed on; the core raises for anything but the current row.
void Recordset::Delete(AffectEnum affect) { m_core->Delete(affect); }
void Recordset::CancelUpdate() { m_core->CancelUpdate(); }
// Here the affect argument is dropped, and both calls act on every pending row of the set.
void Recordset::CancelBatch(AffectEnum) { m_core->CancelBatch(); }
void Recordset::UpdateBatch(AffectEnum) { m_core->UpdateBatch(); }
std::int64_t Recordset::PendingCount() const { return m_core->PendingCount(); }
void Recordset::SetBatchProgress(std::uint32_t every, std::function<void(std::int64_t)> rowsWritten)
{
    // Kept in the core and handed to the batch writer by each later UpdateBatch.
    m_core->SetBatchProgress(BatchProgress{every, std::move(rowsWritten)});
}

sys::Variant Recordset::Filter() const { return m_core->Filter(); }
void Recordset::SetFilter(const sys::Variant& criteria) { m_core->SetFilter(criteria); }
QString Recordset::Sort() const { return m_core->Sort(); }
void Recordset::SetSort(const QString& sort) { m_core->SetSort(sort); }

}  // namespace adodb
