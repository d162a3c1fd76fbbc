/*
 * Holds the state and rules behind Recordset. A client-side set reads every row into m_rows at
 * Open and moves through m_view (indexes of rows passing the filter, in sort order) by m_pos.
 * Edits change m_rows in place; each row keeps a state and, once changed, its originals until
 * UpdateBatch writes or CancelBatch undoes them, after which Compact drops finished rows. m_edit
 * snapshots the row being edited for CancelUpdate; any move ends it. A server-side set keeps a
 * cursor and one fetched row instead and only moves forward.
 */
#include "platform/adodb/recordset/RecordsetCore.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/writers/BatchWriter.h"
#include "platform/adodb/values/ValueRules.h"
#include "platform/system/AsciiText.h"
#include "platform/system/CharacterText.h"

#include <algorithm>
#include <numeric>

namespace adodb {

namespace {
[[noreturn]] void RaiseNoCurrent()
{
    RaiseError(errors::NoCurrentRecord, errors::Text(errors::NoCurrentRecord));
}
[[noreturn]] void RaiseReadOnly()
{
    RaiseError(errors::FeatureNotAvailable, errors::Text(errors::FeatureNotAvailable));
}
// The key a column is found by: its name as QString::toUpper cases it. A plain ASCII name, what
// names mostly are, is cased letter by letter, which gives the same; one already in upper case
// is its own key.
QString NameKey(const QString& name)
{
    if (!sys::ascii::IsAscii(name))
        return name.toUpper();
    // An ASCII name with no a to z letter, such as "CODE_2", is returned as it is, without a new
    // string.
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c >= u'a' && c <= u'z'; }))
        return name;
    return sys::characters::Upper(name);
}
}  // namespace

RecordsetCore::RecordsetCore() : m_fields(*this)
{
    // The three properties every set has; UpdateBatch reads Update Criteria and Unique Table for
    // its BatchWriter.
    m_properties.Add(QStringLiteral("Update Criteria"), static_cast<int>(UpdateCriteriaEnum::UpdCols));
    m_properties.Add(QStringLiteral("Update Resync"), static_cast<int>(ResyncEnum::AutoIncrement));
    m_properties.Add(QStringLiteral("Unique Table"), QString());
}

void RecordsetCore::CheckClosed() const
{
    if (m_open)
        RaiseError(errors::ObjectOpen, errors::Text(errors::ObjectOpen));
}

void RecordsetCore::CheckOpen() const
{
    if (!m_open)
        RaiseObjectClosed();
}

void RecordsetCore::IndexColumns()
{
    // Rebuilt from scratch on every change of the columns, Close included, where it empties the
    // map and the Fields.
    m_byName.clear();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const QString key = NameKey(m_columns[i].name);
        if (!m_byName.contains(key))  // a name two joined tables share answers with its first column
            m_byName.insert(key, int(i));
    }
    // Attributes already set, from AppendColumn or an earlier call, are kept; only new entries
    // (-1) are derived from their ColumnInfo. Example: a nullable fixed-length column gets
    // UnknownUpdatable | Fixed | IsNullable | MayBeNull.
    m_attributes.resize(m_columns.size(), -1);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_attributes[i] < 0) {
            const ColumnInfo& c = m_columns[i];
            int attributes = int(FieldAttributeEnum::UnknownUpdatable);
            if (c.fixedLength)
                attributes |= int(FieldAttributeEnum::Fixed);
            if (c.nullable)
                attributes |= int(FieldAttributeEnum::IsNullable) | int(FieldAttributeEnum::MayBeNull);
            if (ValueRules::IsLong(c.type))
                attributes |= int(FieldAttributeEnum::Long);
            m_attributes[i] = attributes;
        }
    // Fields rebuilds its items last, once the name map and the attributes match the columns.
    m_fields.Rebuild();
}

int RecordsetCore::ColumnIndex(const QString& name) const
{
    // -1 for an unknown name; both sides go through NameKey, so any letter case finds the column.
    return m_byName.value(NameKey(name), -1);
}

void RecordsetCore::AppendColumn(ColumnInfo column, int attributes)
{
    CheckClosed();
    // Names clash in any letter case: with "Code" appended, appending "CODE" raises.
    if (column.name.isEmpty() || ColumnIndex(column.name) >= 0)
        RaiseError(errors::InvalidArgument, QStringLiteral("The field name '%1' is empty or taken.").arg(column.name));
    // A negative attributes value makes the column nullable.
    if (attributes < 0)
        attributes = int(FieldAttributeEnum::IsNullable) | int(FieldAttributeEnum::MayBeNull);
    column.nullable = (attributes & int(FieldAttributeEnum::IsNullable)) != 0;
    // Char and WChar columns are always fixed-length, whatever the attributes said.
    if (column.type == DataTypeEnum::Char || column.type == DataTypeEnum::WChar) {
        column.fixedLength = true;
        attributes |= int(FieldAttributeEnum::Fixed);
    }
    m_columns.push_back(std::move(column));
    m_attributes.push_back(attributes);
    IndexColumns();
}

void RecordsetCore::Open(const QString& sourceArg, const ConnectionPtr& connectionArg, CursorTypeEnum cursorTypeArg,
                         LockTypeEnum lockTypeArg)
{
    // Given arguments replace the stored properties; an empty source, a null connection or
    // Unspecified leave them as they were.
    CheckClosed();
    if (!sourceArg.isEmpty())
        source = sourceArg;
    if (connectionArg)
        connection = connectionArg;
    if (cursorTypeArg != CursorTypeEnum::Unspecified)
        cursorType = cursorTypeArg;
    if (lockTypeArg != LockTypeEnum::Unspecified) {
        lockType = lockTypeArg;
        lockTypeSet = true;
    }

    // Rows, view, position, edit, filter and sort are reset before a path is chosen, so a reopened
    // set starts unfiltered and unsorted; the columns stay, which a fabricated set needs.
    m_rows.Clear();
    m_view.clear();
    m_pos = 0;
    m_currentDeleted = false;
    m_edit.reset();
    m_filter.reset();
    m_filterText.clear();
    m_sortText.clear();
    m_sort = SortOrder();

    // Only no connection together with no source makes a fabricated set; a source without a
    // connection raises below.
    if (!connection && source.isEmpty()) {
        // A fabricated set: fields appended, no connection; editable unless made read-only.
        if (m_columns.empty())
            RaiseError(errors::IllegalOperation, QStringLiteral("A set opened without a connection needs its fields "
                                                                "appended first."));
        m_serverSide = false;
        if (!lockTypeSet)
            lockType = LockTypeEnum::BatchOptimistic;
        // The rows are laid out on the appended columns, and the view stays empty since no row
        // exists yet.
        m_rows.Reset(m_columns);
        m_open = true;
        return;
    }
    if (!connection || connection->State() != ObjectStateEnum::Open)
        RaiseError(errors::ObjectClosed, QStringLiteral("The connection cannot be used to perform this operation. It "
                                                        "is either closed or invalid in this context."));
    if (source.trimmed().isEmpty())
        RaiseError(errors::InvalidArgument, QStringLiteral("The set has no source to open."));

    auto session = connection->Session();
    // A set whose changes are written back keeps where each row is stored, when it can be told.
    const bool writable = location != CursorLocationEnum::UseServer && lockType != LockTypeEnum::ReadOnly;
    auto cursor = writable ? session->QueryLocating(source) : session->Query(source);
    m_columns = cursor->Columns();
    // Every column's attributes are derived anew from what the cursor reports.
    m_attributes.assign(m_columns.size(), -1);
    IndexColumns();

    if (location == CursorLocationEnum::UseServer) {
        // Server-side sets read forward only and never change.
        m_serverSide = true;
        cursorType = CursorTypeEnum::OpenForwardOnly;
        lockType = LockTypeEnum::ReadOnly;
        m_session = session;
        m_cursor = std::move(cursor);
        // CheckServerConnection later treats any other Generation of the connection as a closed
        // connection.
        m_generation = connection->Generation();
        m_serverMoved = false;
        m_open = true;
        // The first row is fetched now so that IsEOF is right from the start: an empty result is
        // both BOF and EOF.
        FetchServerRow();
        return;
    }
    m_serverSide = false;
    m_rows.Reset(m_columns);
    // Every row is read before the set counts as open; the view then lists every row in read
    // order, 0, 1, ..., n-1.
    while (m_rows.AppendFetched(*cursor)) {
    }
    m_view.resize(m_rows.Count());
    std::iota(m_view.begin(), m_view.end(), 0u);
    m_open = true;
}

void RecordsetCore::Close()
{
    // Everything is released, columns included, so fields appended for a fabricated set must be
    // appended again before the next Open.
    CheckOpen();
    m_open = false;
    m_rows.Clear();
    m_serverRow.Clear();
    m_view.clear();
    m_view.shrink_to_fit();
    m_edit.reset();
    m_cursor.reset();
    m_session.reset();
    m_filter.reset();
    m_filterText.clear();
    m_sortText.clear();
    m_sort = SortOrder();
    m_columns.clear();
    m_attributes.clear();
    IndexColumns();
}

void RecordsetCore::SetActiveConnection(const ConnectionPtr& newConnection)
{
    // A closed or client-side set takes any connection or none; an open server-side set takes only
    // the one it reads from.
    if (m_open && m_serverSide && newConnection != connection)
        RaiseError(errors::IllegalOperation,
                   QStringLiteral("Operation is not allowed in this context: a server-side set stays on its "
                                  "connection."));
    connection = newConnection;
}

void RecordsetCore::CheckServerConnection() const
{
    if (!connection || connection->State() != ObjectStateEnum::Open || connection->Generation() != m_generation)
        RaiseObjectClosed();
}

void RecordsetCore::FetchServerRow()
{
    CheckServerConnection();
    // m_serverEof turns true once Fetch finds no more rows.
    m_serverEof = !m_serverRow.Fetch(*m_cursor);
}

bool RecordsetCore::IsBOF() const
{
    CheckOpen();
    // A server-side set is BOF only for an empty result before any move; once moved forward it is
    // never BOF again.
    if (m_serverSide)
        return m_serverEof && !m_serverMoved;
    if (m_currentDeleted)
        return false;  // a deleted row stays current until the next move
    // m_pos reaches -1 only by MovePrevious from the first row.
    return m_view.empty() || m_pos < 0;
}

bool RecordsetCore::IsEOF() const
{
    CheckOpen();
    if (m_serverSide)
        return m_serverEof;
    if (m_currentDeleted)
        return false;
    return m_view.empty() || m_pos >= std::int64_t(m_view.size());
}

void RecordsetCore::CommitEdit()
{
    // Ending an edit only drops the snapshot: the values are already in m_rows, and only
    // CancelUpdate's undo is lost.
    m_edit.reset();
}

void RecordsetCore::MoveFirst()
{
    CheckOpen();
    if (m_serverSide) {
        // A set never moved is still at its first row, so the statement is not run again.
        if (!m_serverMoved)
            return;
        // Back to the start of a forward-only set: the statement runs again.
        CheckServerConnection();
        m_cursor = m_session->Query(source);
        m_serverMoved = false;
        FetchServerRow();
        return;
    }
    CommitEdit();
    m_currentDeleted = false;
    // On an empty view, position 0 is both BOF and EOF.
    m_pos = 0;
}

void RecordsetCore::MoveNext()
{
    CheckOpen();
    if (IsEOF())
        RaiseNoCurrent();
    if (m_serverSide) {
        m_serverMoved = true;
        FetchServerRow();
        return;
    }
    CommitEdit();
    // Example: view [4,7,9] at position 1; Delete removes 7, leaving [4,9] with position 1 on row
    // 9, and MoveNext then only clears the flag, making row 9 current.
    if (m_currentDeleted)
        m_currentDeleted = false;  // the row after the deleted one is already at m_pos
    else
        ++m_pos;
}

void RecordsetCore::MovePrevious()
{
    CheckOpen();
    if (m_serverSide)
        RaiseError(errors::CannotFetchBackward, QStringLiteral("Rowset does not support fetching backward."));
    // From position 0 this reaches -1, which is BOF; a deleted current row is never BOF, so
    // MovePrevious after Delete reaches the row before it.
    if (IsBOF())
        RaiseNoCurrent();
    CommitEdit();
    m_currentDeleted = false;
    --m_pos;
}

void RecordsetCore::MoveLast()
{
    CheckOpen();
    if (m_serverSide)
        RaiseError(errors::CannotFetchBackward, QStringLiteral("Rowset does not support fetching backward."));
    CommitEdit();
    m_currentDeleted = false;
    // An empty view gives position 0, which reads as both BOF and EOF.
    m_pos = m_view.empty() ? 0 : std::int64_t(m_view.size()) - 1;
}

std::int64_t RecordsetCore::RecordCount() const
{
    CheckOpen();
    if (m_serverSide)
        return -1;
    return std::int64_t(m_view.size());
}

std::int64_t RecordsetCore::AbsolutePosition() const
{
    CheckOpen();
    // -1 while the current row is deleted, since its place in the view is gone.
    if (m_serverSide || IsBOF() || IsEOF() || m_currentDeleted)
        return -1;
    return m_pos + 1;
}

void RecordsetCore::SetAbsolutePosition(std::int64_t position)
{
    CheckOpen();
    if (m_serverSide)
        RaiseError(errors::CannotFetchBackward, QStringLiteral("Rowset does not support fetching backward."));
    // The edit ends before the range is checked, so an out-of-range position still ends it.
    CommitEdit();
    if (position < 1 || position > std::int64_t(m_view.size()))
        RaiseError(errors::InvalidArgument, errors::Text(errors::InvalidArgument));
    m_currentDeleted = false;
    m_pos = position - 1;
}

// The index in m_rows of the current row. A server-side set has no row store and gets 0, but only
// after the checks that a current row exists.
std::uint32_t RecordsetCore::CurrentRowOfAnySet() const
{
    CheckOpen();
    if (m_serverSide) {
        CheckServerConnection();
        if (m_serverEof)
            RaiseNoCurrent();
        return 0;
    }
    if (m_currentDeleted)
        RaiseError(errors::RowDeleted, QStringLiteral("Row handle referred to a deleted row or a row marked for deletion."));
    // Before the first row or after the last (IsBOF or IsEOF).
    if (m_pos < 0 || m_pos >= std::int64_t(m_view.size()))
        RaiseNoCurrent();
    return m_view[static_cast<std::size_t>(m_pos)];
}

sys::Variant RecordsetCore::Value(int column) const
{
    const std::uint32_t row = CurrentRow();
    sys::Variant value = m_serverSide ? m_serverRow.Value(column) : m_rows.Value(row, column);
    // An unset cell reads as Null, not Empty.
    if (value.isEmpty())
        return sys::Variant::null();
    return value;  // moved, not copied as a conditional expression would
}

sys::Variant RecordsetCore::UnpaddedValue(int column) const
{
    if (!m_serverSide)
        return Value(column);
    // Called only for its checks; a server row is read in place, without an index.
    CurrentRow();
    sys::Variant value = m_serverRow.UnpaddedValue(column);
    if (value.isEmpty())
        return sys::Variant::null();
    return value;
}

std::optional<QStringView> RecordsetCore::UnpaddedText(int column) const
{
    // A client-side set has no unpadded text to lend; the caller reads the value instead.
    if (!m_serverSide)
        return std::nullopt;
    CurrentRow();
    return m_serverRow.UnpaddedText(column);
}

const ServerRow* RecordsetCore::HeldRow() const
{
    if (!m_serverSide)
        return nullptr;
    CurrentRow();
    return &m_serverRow;
}

sys::Variant RecordsetCore::OriginalValue(int column) const
{
    const std::uint32_t row = CurrentRow();
    if (m_serverSide)
        return m_serverRow.Value(column);
    // An added row has no value as read, so its original is Null; an unchanged row's original is
    // its current value.
    if (m_rows.State(row) == RowState::Added)
        return sys::Variant::null();
    if (m_rows.HasOriginal(row))
        return m_rows.OriginalValue(row, column);
    return m_rows.Value(row, column);
}

void RecordsetCore::RaiseNotUpdatable() const
{
    CheckOpen();
    RaiseReadOnly();
}

void RecordsetCore::SetValue(int column, const sys::Variant& value)
{
    // A text for a padded column is stored without its padding through SetPaddedText.
    if (value.kind() == sys::Variant::Kind::String && ValueRules::PadsText(m_columns[static_cast<std::size_t>(column)]))
        return SetPaddedText(column, value.toString());
    CheckUpdatable();
    const std::uint32_t index = CurrentRow();
    // Coerce runs before BeginEdit, so a raise from it leaves the row's state as it was.
    const sys::Variant coerced = ValueRules::Coerce(m_columns[static_cast<std::size_t>(column)], value);
    BeginEdit(index);
    // The value the cell holds already is not written again, nor its value as read kept.
    if (!m_rows.Holds(index, column, coerced))
        m_rows.SetValue(index, column, coerced);
}

void RecordsetCore::SetText(int column, QStringView text)
{
    // Only padded columns take the text as a view; the others get it as a Variant through
    // SetValue.
    if (!ValueRules::PadsText(m_columns[static_cast<std::size_t>(column)]))
        return SetValue(column, sys::Variant(text.toString()));
    SetPaddedText(column, text);
}

void RecordsetCore::SetPaddedText(int column, QStringView text)
{
    // Stored without its padding: no padded copy is made only to be trimmed again.
    CheckUpdatable();
    const std::uint32_t index = CurrentRow();
    const ColumnInfo& info = m_columns[static_cast<std::size_t>(column)];
    // The text is checked before BeginEdit, so a rejected text leaves the row unedited.
    const QStringView kept = ValueRules::CheckedText(info, text);
    BeginEdit(index);
    if (!m_rows.HoldsPaddedText(index, column, kept))
        m_rows.SetPaddedText(index, column, kept);
}

void RecordsetCore::StartEdit(std::uint32_t index)
{
    // Starting an edit ends any earlier one, so only one row at a time can be undone by
    // CancelUpdate.
    CommitEdit();
    EditSnapshot snapshot;
    snapshot.row = index;
    snapshot.state = m_rows.State(index);
    // For an unchanged row the snapshot holds no values; the originals kept here are what
    // CancelUpdate restores. A Changed or Added row gets a full copy, so CancelUpdate returns it
    // to how it stood before this edit, not to how it was read.
    if (snapshot.state == RowState::Unchanged) {
        // The values as read are kept as the row's originals, which also undo the edit.
        m_rows.KeepOriginal(index);
        m_rows.SetState(index, RowState::Changed);
    } else {
        snapshot.values = m_rows.Values(index);
        if (m_rows.HasOriginal(index))
            snapshot.original = m_rows.OriginalValues(index);
    }
    m_edit = std::move(snapshot);
}

void RecordsetCore::AddNew()
{
    CheckUpdatable();
    CommitEdit();
    // The view's room is taken first: a row appended without its place in the view (memory ran
    // out) would stay pending, unset, and out of reach of CancelUpdate.
    if (m_view.size() == m_view.capacity())
        m_view.reserve(std::max<std::size_t>(16, m_view.capacity() * 2));
    // The room reserved above (16 places at first, then double the room, so 16 becomes 32) lets
    // the push_back below go through once the row exists.
    const std::uint32_t index = m_rows.AppendUnset(RowState::Added);
    EditSnapshot snapshot;
    snapshot.row = index;
    snapshot.added = true;
    // Where CancelUpdate returns if the added row is undone.
    snapshot.previousPos = m_pos;
    m_view.push_back(index);
    // The new row sits at the end of the view, whatever the sort or filter, until the view is next
    // rebuilt.
    m_pos = std::int64_t(m_view.size()) - 1;
    m_currentDeleted = false;
    m_edit = std::move(snapshot);
}

void RecordsetCore::Update()
{
    CheckUpdatable();
    CommitEdit();
}

void RecordsetCore::Delete(AffectEnum affect)
{
    CheckUpdatable();
    if (affect != AffectEnum::Current)
        RaiseError(errors::InvalidArgument, QStringLiteral("Only the current row can be deleted."));
    const std::uint32_t index = CurrentRow();
    CommitEdit();
    // An added row that was never written is only discarded; a row as read keeps its values as
    // originals, so CancelBatch can bring it back.
    if (m_rows.State(index) == RowState::Added) {
        m_rows.SetState(index, RowState::Discarded);
    } else {
        if (!m_rows.HasOriginal(index))
            m_rows.SetOriginal(index, m_rows.Values(index));
        m_rows.SetState(index, RowState::Deleted);
    }
    // The row leaves the view at once, so RecordCount drops, and m_pos now points at the row after
    // it.
    m_view.erase(m_view.begin() + m_pos);
    m_currentDeleted = true;
}

void RecordsetCore::CancelUpdate()
{
    CheckOpen();
    if (!m_edit)
        return;
    EditSnapshot snapshot = std::move(*m_edit);
    m_edit.reset();
    const std::uint32_t row = snapshot.row;
    if (snapshot.added) {
        m_rows.SetState(row, RowState::Discarded);
        const auto it = std::find(m_view.begin(), m_view.end(), snapshot.row);
        if (it != m_view.end())
            m_view.erase(it);
        // Back to where the set stood before AddNew, clamped: a previous -1 (BOF) becomes 0, and a
        // position past the shortened view becomes EOF.
        m_pos = std::clamp<std::int64_t>(snapshot.previousPos, 0, std::int64_t(m_view.size()));
        return;
    }
    // The originals kept by StartEdit bring the values back, and the row is Unchanged again.
    if (snapshot.state == RowState::Unchanged) {
        m_rows.RestoreOriginal(row);
        m_rows.SetState(row, RowState::Unchanged);
        return;
    }
    // The copies taken by StartEdit put back the values, the originals, or their absence, and the
    // state.
    m_rows.Write(row, snapshot.values);
    if (snapshot.original)
        m_rows.SetOriginal(row, *snapshot.original);
    else
        m_rows.DropOriginal(row);
    m_rows.SetState(row, snapshot.state);
}

void RecordsetCore::CancelBatch()
{
    CheckOpen();
    // A server-side set never has pending changes, so there is nothing to undo.
    if (m_serverSide)
        return;
    m_edit.reset();
    // Every row is undone, filtered out or not: Added rows are discarded, Changed and Deleted rows
    // are restored from their originals.
    for (std::uint32_t row = 0; row < m_rows.Count(); ++row) {
        switch (m_rows.State(row)) {
        case RowState::Added: m_rows.SetState(row, RowState::Discarded); break;
        case RowState::Changed:
        case RowState::Deleted:
            m_rows.RestoreOriginal(row);
            m_rows.SetState(row, RowState::Unchanged);
            break;
        default: break;
        }
    }
    Compact();
    // Set after Compact, so the first row becomes current rather than the row Compact kept.
    m_pos = 0;
    m_currentDeleted = false;
}

std::int64_t RecordsetCore::PendingCount() const
{
    CheckOpen();
    std::int64_t pending = 0;
    for (std::uint32_t row = 0; row < m_rows.Count(); ++row) {
        const RowState state = m_rows.State(row);
        // Discarded rows are not counted; they are waiting for Compact to drop them.
        if (state == RowState::Added || state == RowState::Changed || state == RowState::Deleted)
            ++pending;
    }
    return pending;
}

ProviderSession& RecordsetCore::BatchSession()
{
    // A detached client-side set keeps its changes but must be attached to an open connection
    // before UpdateBatch can write them.
    if (!connection || connection->State() != ObjectStateEnum::Open)
        RaiseError(errors::ObjectClosed, QStringLiteral("The connection cannot be used to perform this operation. It "
                                                        "is either closed or invalid in this context."));
    return *connection->Session();
}

void RecordsetCore::UpdateBatch()
{
    CheckOpen();
    // Batch writing needs a batch-optimistic lock; any other lock type raises as read-only.
    if (!Updatable() || lockType != LockTypeEnum::BatchOptimistic)
        RaiseReadOnly();
    CommitEdit();
    // With nothing pending this returns before the connection is needed, so a detached set without
    // changes does not raise.
    if (PendingCount() == 0)
        return;
    ProviderSession& session = BatchSession();
    const auto criteria = static_cast<UpdateCriteriaEnum>(m_properties.Item(QStringLiteral("Update Criteria")).Value().toInt64());
    BatchWriter writer(session, m_columns, criteria,
                       m_properties.Item(QStringLiteral("Unique Table")).Value().toString());
    writer.Write(m_rows, m_batchProgress);  // all or nothing; raises with the rows still pending

    // Reached only after a successful write: deleted rows are dropped, while added and changed
    // rows become plain unchanged rows without originals.
    for (std::uint32_t row = 0; row < m_rows.Count(); ++row) {
        switch (m_rows.State(row)) {
        case RowState::Deleted: m_rows.SetState(row, RowState::Discarded); break;
        case RowState::Added:
        case RowState::Changed:
            m_rows.SetState(row, RowState::Unchanged);
            m_rows.DropOriginal(row);
            m_rows.UnsetToNull(row);
            break;
        default: break;
        }
    }
    // Drops the rows that are now Discarded and rebuilds the view.
    Compact();
}

void RecordsetCore::Compact()
{
    // Remember the current row by its index, drop finished rows, renumber, rebuild the view.
    std::int64_t current = -1;
    if (!m_view.empty() && m_pos >= 0 && m_pos < std::int64_t(m_view.size()))
        current = m_view[static_cast<std::size_t>(m_pos)];
    // renumber maps each old row index to its new one; a negative value leaves the first row
    // current. Example: view [0,2,5] at position 2; with rows 1 and 3 dropped, row 5 becomes 3,
    // the view is rebuilt as [0,1,3] and the position is 2 again.
    const std::vector<std::int64_t> renumber = m_rows.Compact();
    if (current >= 0)
        current = renumber[static_cast<std::size_t>(current)];
    RebuildView();
    // If the current row is gone or filtered out, the first row becomes current.
    m_pos = 0;
    if (current >= 0) {
        const auto it = std::find(m_view.begin(), m_view.end(), std::uint32_t(current));
        if (it != m_view.end())
            m_pos = it - m_view.begin();
    }
}

bool RecordsetCore::Passes(std::uint32_t row) const
{
    const RowState state = m_rows.State(row);
    if (state == RowState::Deleted || state == RowState::Discarded)
        return false;
    // Deleted and discarded rows never pass; without a filter every other row does.
    return !m_filter || m_filter->Matches(m_rows, row);
}

void RecordsetCore::RebuildView()
{
    m_view.clear();
    m_view.reserve(m_rows.Count());
    for (std::uint32_t row = 0; row < m_rows.Count(); ++row)
        if (Passes(row))
            m_view.push_back(row);
    // Filtered first, then sorted, so sorting handles only the rows that stay.
    m_sort.SortIndices(m_view, m_rows);
    // The rebuilt view holds no deleted row, so no deleted row is current any more.
    m_currentDeleted = false;
}

sys::Variant RecordsetCore::Filter() const
{
    // No filter reads back as the number 0, not as an empty text.
    if (m_filterText.isEmpty())
        return sys::Variant(0);
    return sys::Variant(m_filterText);
}

void RecordsetCore::SetFilter(const sys::Variant& criteria)
{
    CheckOpen();
    if (m_serverSide)
        RaiseError(errors::IllegalOperation, QStringLiteral("A forward-only set cannot be filtered."));
    std::unique_ptr<FilterExpression> compiled;
    QString text;
    if (criteria.kind() == sys::Variant::Kind::String) {
        text = criteria.toString();
        // Only a text that is not blank is compiled; a blank text clears the filter as 0 does.
        if (!text.trimmed().isEmpty())
            compiled = FilterExpression::Compile(text, m_columns);  // raises, leaving the set as it was
        else
            text.clear();
    } else if (!criteria.isMissing() && !(criteria.isNumeric() && criteria.toDouble() == 0.0)) {
        RaiseError(errors::InvalidArgument, QStringLiteral("The filter must be a criteria text, \"\" or 0."));
    }
    // Nothing changes until the criteria have compiled; then the edit ends and the view is rebuilt
    // with the first row current.
    CommitEdit();
    m_filter = std::move(compiled);
    m_filterText = text;
    RebuildView();
    m_pos = 0;
}

void RecordsetCore::SetSort(const QString& sort)
{
    CheckOpen();
    if (m_serverSide)
        RaiseError(errors::IllegalOperation, QStringLiteral("A forward-only set cannot be sorted."));
    SortOrder order = SortOrder::Parse(sort, m_columns);  // raises, leaving the set as it was
    CommitEdit();
    m_sort = std::move(order);
    // The text kept is trimmed, so Sort reads it back without outer blanks.
    m_sortText = sort.trimmed();
    RebuildView();
    m_pos = 0;
}

}  // namespace adodb
