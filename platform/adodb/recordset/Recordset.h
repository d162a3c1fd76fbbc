#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/types/Properties.h"
#include "platform/component/ClassRegistry.h"
#include "platform/system/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace adodb {

class RecordsetCore;
class ServerRow;

// A record set: client-side (all rows held, pending changes kept until UpdateBatch, usable
// when detached or when its connection is closed, re-attachable to a new connection of the
// same database) or server-side (forward-only, read-only, reading from its connection).
// A fabricated set is opened without a connection after Fields().Append; it takes changes
// unless its LockType was set to read-only.
class Recordset : public com::ComObject {
public:
    Recordset();
    ~Recordset() override;
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // Settings read by Open; raise 3705 while the set is open.
    adodb::CursorLocationEnum CursorLocation() const;
    void SetCursorLocation(adodb::CursorLocationEnum location);
    adodb::CursorTypeEnum CursorType() const;
    void SetCursorType(adodb::CursorTypeEnum type);
    adodb::LockTypeEnum LockType() const;
    void SetLockType(adodb::LockTypeEnum type);
    QString Source() const;
    void SetSource(const QString& source);

    ConnectionPtr ActiveConnection() const;
    // A null connection detaches the set (client-side only); an open one attaches it.
    void SetActiveConnection(const ConnectionPtr& connection);

    // Unspecified arguments take the properties set before.
    void Open(const QString& source = {}, const ConnectionPtr& connection = nullptr,
              adodb::CursorTypeEnum cursorType = adodb::CursorTypeEnum::Unspecified,
              adodb::LockTypeEnum lockType = adodb::LockTypeEnum::Unspecified, int options = -1);
    void Close();
    adodb::ObjectStateEnum State() const;

    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    // Raises 3021 when already past the last row.
    void MoveNext();
    // Client-side sets only.
    void MovePrevious();
    void MoveLast();
    // Rows that pass the filter, pending deletions left out; -1 on a server-side set.
    std::int64_t RecordCount() const;
    // 1-based position of the current row in the filtered, sorted order; -1 at BOF or EOF.
    std::int64_t AbsolutePosition() const;
    // Makes the row at that 1-based position of the filtered, sorted order current (client-side
    // sets only); raises 3001 for a position outside 1 to RecordCount.
    void SetAbsolutePosition(std::int64_t position);

    adodb::Fields& Fields();
    // Not of ADO: the current row of a set read forward from its server, for a caller that reads
    // many of its values in place (ServerRow's own reads, valid until the set moves); null for a
    // set of another kind. Raises as a field's value does without a current row.
    const ServerRow* HeldRow() const;
    // "Update Criteria" (UpdateCriteriaEnum, default 2) and "Update Resync"; 3265 otherwise.
    adodb::Properties& Properties();

    // Adds a row at the end and makes it current; raises 3251 on a read-only set.
    void AddNew();
    // Ends the current row's edit; the row's change stays pending until UpdateBatch.
    void Update();
    // Marks the current row deleted; raises 3251 on a read-only set, 3021 with no current row.
    void Delete(adodb::AffectEnum affect = adodb::AffectEnum::Current);
    // Undoes the edit of the current row since it was last moved to (an added row goes away).
    void CancelUpdate();
    // Undoes every pending insert, change and delete.
    void CancelBatch(adodb::AffectEnum affect = adodb::AffectEnum::All);
    // Writes every pending insert, change and delete (filtered-out rows too) in one
    // transaction; all or nothing: on failure the changes stay pending.
    void UpdateBatch(adodb::AffectEnum affect = adodb::AffectEnum::AllChapters);
    // Rows with a pending insert, change or delete.
    std::int64_t PendingCount() const;
    // Not of ADO: while UpdateBatch writes, rowsWritten is called with the rows written so far
    // every `every` rows, so that a caller can keep its window painting through a large batch.
    // An exception it raises fails the batch like a row that fails. 0 rows: no calls.
    void SetBatchProgress(std::uint32_t every, std::function<void(std::int64_t rows)> rowsWritten);

    // "" (or 0) clears the filter; a criteria text such as "code = 'A' And n > 2" keeps only the
    // rows that pass. Raises 3001 for a malformed text and leaves the set as it was.
    sys::Variant Filter() const;
    void SetFilter(const sys::Variant& criteria);
    // "field [ASC|DESC], ..." (stable); "" for the read order. Raises 3001 when malformed.
    QString Sort() const;
    void SetSort(const QString& sort);


private:
    std::unique_ptr<RecordsetCore> m_core;
};

using RecordsetPtr = std::shared_ptr<Recordset>;

}  // namespace adodb
