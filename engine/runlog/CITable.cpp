/*
 * Loads the file definitions of Dlinkfile and the column titles joined from Dlinkfile, Imptable
 * and Impfield once, at StartBatch, into indexes keyed by file definition id, and answers lookups
 * from them. AddTable selects a file and finds or appends its status row, AddResult and
 * WriteFileStatus set that row's status, and WriteRows merges every status row gathered so far
 * into ITABLE on a caller's transaction. The status rows are kept after a write, so each write
 * repeats the rows of the files before. Until StartBatch succeeds, AddTable and AddResult change
 * nothing, and the lookups give "" or the name passed in.
 */
#include "engine/runlog/CITable.h"

#include "engine/runlog/LogRecordRows.h"
#include "engine/runlog/LogRowsTransaction.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CITable");

using mdlMainFunc::DataLocation;
namespace app = framework::basApplication;

// Each row pairs a file definition id with one field's fname and ename; StartBatch indexes them by
// id, then by ename, to the trimmed fname.
const QString kColumnTitleSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid, Impfield.fname, Impfield.ename "
    "FROM dlinkfile "
    "INNER JOIN imptable "
    "ON Dlinkfile.dl_table = Imptable.tname "
    "INNER JOIN slink!impfield "
    "ON Imptable.itableid = Impfield.itableid");

using framework::FieldText;
using framework::TrimmedFieldText;

// Visits every row of a set from its first.
template <typename Visit>
void ForEachRow(adodb::Recordset& set, Visit&& visit)
{
    // An empty set is left unvisited, so MoveFirst is never called on it.
    if (framework::HasNoRows(set))
        return;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        visit(set);
}

// The file ids of the status rows in a set.
FirstMatchIndex<bool> HeldIds(adodb::Recordset& set)
{
    // Only whether an id is present is asked later; the true stored with it is never read.
    FirstMatchIndex<bool> ids;
    ForEachRow(set, [&](adodb::Recordset& row) { ids.Add(FieldText(row, QStringLiteral("itableid")), true); });
    return ids;
}

}  // namespace

using framework::ImportStatus;

bool CITable::StartBatch()
{
    return framework::runTrapped(QStringLiteral("StartBatch"), kClassName, false, [&] {
        const dwexado::RecordsetPtr titles = gobjDataAccess->CustomSqlRs(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), mdlMainFunc::GetIC(DataLocation::LinkDatabase),
            kColumnTitleSql, true);
        const dwexado::RecordsetPtr definitions = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), mdlMainFunc::GetIC(DataLocation::LinkDatabase),
            QStringLiteral("Dlinkfile"), QStringLiteral("dl_fileid,dl_desc,dllocation,dl_order"), true, false,
            QString(), QStringLiteral("ASC"), false);
        // Both indexes are reset before they are filled, so a second StartBatch replaces what the
        // first read instead of adding to it.
        m_columnTitles = {};
        ForEachRow(*titles, [&](adodb::Recordset& row) {
            // Each title row lands in the inner index of its file id, which is made on that id's
            // first row.
            m_columnTitles.FindOrAdd(FieldText(row, QStringLiteral("dl_fileid")))
                .Add(FieldText(row, QStringLiteral("ename")), TrimmedFieldText(row, QStringLiteral("fname")));
        });
        m_fileDefinitions = {};
        ForEachRow(*definitions, [&](adodb::Recordset& row) {
            FileDefinition values;
            // The four columns are read by number in FileDefField's order, so values[0], the
            // FileId column, keys the index.
            for (std::int32_t column = 0; column < static_cast<std::int32_t>(values.size()); ++column)
                values[column] = TrimmedFieldText(row, app::GetFileDefFieldName(column));
            m_fileDefinitions.Add(values[0], values);
        });
        // Set only once both reads and both loops have finished; a raise before this leaves
        // m_started as it was, and the call gives false.
        m_started = true;
        return true;
    });
}

void CITable::AddTable(const QString& strTableID)
{
    // Cleared before the trapped part, so a call that returns early or fails leaves no file
    // selected, and AddResult and WriteFileStatus then touch no row.
    m_tableId.clear();
    m_currentRow.reset();
    framework::runReported(QStringLiteral("AddTable"), kClassName, [&] {
        if (!m_started)
            return;
        m_tableId = strTableID;
        const FileDefinition* definition = m_fileDefinitions.Find(strTableID);
        if (!definition)
            return;
        // row refers into the index: 0 means the id has just been added, and assigning to row
        // stores the appended row's place counted from 1. Example: the third distinct file stores
        // 3 and selects index 2.
        std::size_t& row = m_statusRowOf.FindOrAdd(strTableID);
        if (row == 0) {
            m_statusRows.push_back({strTableID, {}, std::nullopt});
            row = m_statusRows.size();
        }
        m_currentRow = row - 1;
        // The description is taken again on every AddTable of the file, a repeat included.
        m_statusRows[*m_currentRow].description = definition->at(static_cast<int>(FileDefField::Description));
    });
}

void CITable::AddResult(ImportStatus peImportStatus)
{
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        // Only the row of a file AddTable found: never the row of a file run before it.
        if (!m_started || !m_currentRow)
            return;
        m_statusRows[*m_currentRow].status = app::GetImportStatus(peImportStatus);
    });
}

void CITable::WriteStatusRows(LogRowsTransaction& transaction)
{
    // Deselects the current file first, so a later AddResult cannot change a row after the run's
    // rows are written.
    m_currentRow.reset();
    WriteRows(transaction);
}

void CITable::WriteFileStatus(LogRowsTransaction& transaction, ImportStatus peImportStatus)
{
    // Without a selected file, nothing is written, not even the rows of the other files run.
    if (!m_started || !m_currentRow)
        return;
    m_statusRows[*m_currentRow].status = app::GetImportStatus(peImportStatus);
    WriteRows(transaction);
}

void CITable::WriteRows(LogRowsTransaction& transaction)
{
    if (m_statusRows.empty())
        return;
    // Read once the transaction holds the write lock, on its connection: no other process adds or
    // removes a row between this read and the write.
    const dwexado::RecordsetPtr set = transaction.ReadTable(QStringLiteral("ITABLE"));
    // The ids are gathered before any filter is set, so held covers every ITABLE row this
    // connection reads.
    const FirstMatchIndex<bool> held = HeldIds(*set);
    for (const StatusRow& row : m_statusRows) {
        if (held.Find(row.id)) {
            // The filter narrows the set to the file's row, so the changes below land on it.
            set->SetFilter(adodb::FilterCriteria::Equals(QStringLiteral("itableid"), row.id));
            if (row.status)
                set->Fields()[QStringLiteral("istatus")].SetValue(*row.status);
        } else {
            set->AddNew();
            set->Fields()[QStringLiteral("itableid")].SetValue(row.id);
            set->Fields()[QStringLiteral("istatus")].SetValue(row.status.value_or(QStringLiteral("INP")));
        }
        set->Fields()[QStringLiteral("tdesc")].SetValue(row.description);
        set->Update();
        // The filter is cleared after Update, so the next row's AddNew or filter starts from the
        // whole set.
        set->SetFilter(QString());
    }
    // The changes made in the set reach ITABLE only here, through the transaction.
    transaction.WriteChanges(*set);
}

QString CITable::GetFileDefValue(const QString& strDL_FileID, FileDefField peFileDefField) const
{
    return GetFileDefValue(strDL_FileID, static_cast<std::int32_t>(peFileDefField));
}

QString CITable::GetFileDefValue(const QString& strDL_FileID, std::int32_t peFileDefField) const
{
    const FileDefinition* definition = m_fileDefinitions.Find(strDL_FileID);
    // Refuses ids with no definition and numbers outside 0 to 3, the array's four columns; 4 or -1
    // give "".
    if (!definition || peFileDefField < 0 || peFileDefField >= static_cast<std::int32_t>(definition->size()))
        return {};
    return definition->at(static_cast<std::size_t>(peFileDefField));
}

QString CITable::GetImpFieldName(const QString& strEFieldName) const
{
    // Looks under the id AddTable got last, which is kept even when that id has no definition.
    const FirstMatchIndex<QString>* titles = m_columnTitles.Find(m_tableId);
    const QString* title = titles ? titles->Find(strEFieldName) : nullptr;
    // An empty import name falls back to the staging name as well.
    return title && !title->isEmpty() ? *title : strEFieldName;
}

}  // namespace engine
