#pragma once

#include "platform/adodb/types/AdoEnums.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/FilterExpression.h"
#include "platform/adodb/types/Properties.h"
#include "platform/adodb/provider/Provider.h"
#include "platform/adodb/rows/RowStore.h"
#include "platform/adodb/rows/ServerRow.h"
#include "platform/adodb/recordset/SortOrder.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace adodb {

// The working of a Recordset: settings, columns, the rows and their pending changes, the view
// (rows that pass the filter, in sort order) and the current position in it.
class RecordsetCore {
public:
    RecordsetCore();

    // Settings
    CursorLocationEnum location = CursorLocationEnum::UseServer;
    CursorTypeEnum cursorType = CursorTypeEnum::OpenForwardOnly;
    LockTypeEnum lockType = LockTypeEnum::ReadOnly;
    bool lockTypeSet = false;
    QString source;
    ConnectionPtr connection;

    void CheckClosed() const;  // raises 3705 when open
    void CheckOpen() const;    // raises 3704 when closed
    bool IsOpen() const { return m_open; }
    bool IsServerSide() const { return m_serverSide; }

    void Open(const QString& source, const ConnectionPtr& connection, CursorTypeEnum cursorType, LockTypeEnum lockType);
    void Close();
    void SetActiveConnection(const ConnectionPtr& connection);

    bool IsBOF() const;
    bool IsEOF() const;
    void MoveFirst();
    void MoveNext();
    void MovePrevious();
    void MoveLast();
    std::int64_t RecordCount() const;
    std::int64_t AbsolutePosition() const;
    void SetAbsolutePosition(std::int64_t position);

    // Field access on the current row.
    const std::vector<ColumnInfo>& Columns() const { return m_columns; }
    int ColumnIndex(const QString& name) const;  // -1 when unknown
    sys::Variant Value(int column) const;
    // Value, except that a text of a fixed-length column may come without the blanks that pad
    // it to its size, for a caller that trims it anyway.
    sys::Variant UnpaddedValue(int column) const;
    // The text UnpaddedValue gives, read in place while the set stays on its row: of a set read
    // forward from its server, which holds its row's texts; none for a value not a text, or from a
    // set of another kind.
    std::optional<QStringView> UnpaddedText(int column) const;
    // The current row of a set read forward from its server, whose values a caller reads in
    // place (Recordset::HeldRow); null for a set of another kind.
    const ServerRow* HeldRow() const;
    sys::Variant OriginalValue(int column) const;
    void SetValue(int column, const sys::Variant& value);
    // The same as SetValue of the text, without making a Variant of it where the column keeps
    // texts as they are given.
    void SetText(int column, QStringView text);
    void AppendColumn(ColumnInfo column, int attributes);
    int Attributes(int column) const { return m_attributes[static_cast<std::size_t>(column)]; }

    void AddNew();
    void Update();
    void Delete(AffectEnum affect);
    void CancelUpdate();
    void CancelBatch();
    void UpdateBatch();
    void SetBatchProgress(BatchProgress progress) { m_batchProgress = std::move(progress); }
    std::int64_t PendingCount() const;

    sys::Variant Filter() const;
    void SetFilter(const sys::Variant& criteria);
    QString Sort() const { return m_sortText; }
    void SetSort(const QString& sort);

    adodb::Fields& GetFields() { return m_fields; }
    adodb::Properties& GetProperties() { return m_properties; }

private:
    bool Updatable() const { return m_open && !m_serverSide && lockType != LockTypeEnum::ReadOnly; }
    void CheckUpdatable() const
    {
        if (!Updatable())
            RaiseNotUpdatable();
    }
    // Raises 3704 when closed, 3251 otherwise.
    [[noreturn]] void RaiseNotUpdatable() const;
    // A field write of an import comes here a dozen times a line: a client-side set's current
    // row is answered at once, anything else (and every fault) by CurrentRowOfAnySet.
    std::uint32_t CurrentRow() const
    {
        if (m_open && !m_serverSide && !m_currentDeleted && m_pos >= 0 && m_pos < std::int64_t(m_view.size()))
            return m_view[static_cast<std::size_t>(m_pos)];
        return CurrentRowOfAnySet();
    }
    std::uint32_t CurrentRowOfAnySet() const;
    void CheckServerConnection() const;
    void FetchServerRow();
    void CommitEdit();
    // A text written into a column that pads its texts.
    void SetPaddedText(int column, QStringView text);
    // Starts the edit of a row unless it is already under way: what undoing it needs is kept.
    void BeginEdit(std::uint32_t index)
    {
        if (!m_edit || m_edit->row != index)
            StartEdit(index);
    }
    void StartEdit(std::uint32_t index);
    void RebuildView();
    // The session of the connection a batch is written on; raises unless the set can write one.
    ProviderSession& BatchSession();
    // Drops rows that are written or undone for good, keeping the current row current.
    void Compact();
    void IndexColumns();
    bool Passes(std::uint32_t row) const;

    bool m_open = false;
    bool m_serverSide = false;
    std::vector<ColumnInfo> m_columns;
    std::vector<int> m_attributes;
    QHash<QString, int> m_byName;  // upper-cased name -> column
    RowStore m_rows;
    ServerRow m_serverRow;  // the current row of a server-side set
    std::vector<std::uint32_t> m_view;
    std::int64_t m_pos = 0;
    bool m_currentDeleted = false;

    // Server-side reading
    std::unique_ptr<ProviderCursor> m_cursor;
    std::shared_ptr<ProviderSession> m_session;
    std::uint64_t m_generation = 0;
    bool m_serverEof = false;
    bool m_serverMoved = false;

    // A row that was unchanged keeps its values as read in the row store; any other, here.
    struct EditSnapshot {
        std::uint32_t row = 0;
        Row values;
        std::optional<Row> original;
        RowState state = RowState::Unchanged;
        bool added = false;
        std::int64_t previousPos = 0;
    };
    std::optional<EditSnapshot> m_edit;

    QString m_filterText;
    std::unique_ptr<FilterExpression> m_filter;
    QString m_sortText;
    SortOrder m_sort;

    adodb::Fields m_fields;
    adodb::Properties m_properties;
    BatchProgress m_batchProgress;
};

}  // namespace adodb
