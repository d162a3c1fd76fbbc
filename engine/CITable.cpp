/*
 * Keeps ITABLE for one run. StartBatch must come first: it fills both indexes and loads ITABLE,
 * and until it succeeds AddTable and AddResult do nothing. AddTable filters ITABLE down to the
 * current file's row, adding the row if needed, and AddResult writes into whichever row that
 * filter left current. EndBatch removes the filter and saves the whole set, so it belongs after
 * the last file.
 */
#include "engine/CITable.h"

#include "engine/RunLogSet.h"
#include "framework/ErrorTrapHook.h"
#include "framework/Globals.h"
#include "framework/basApplication.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CITable");

using mdlMainFunc::DataLocation;
namespace app = framework::basApplication;

// Returns one row for each field of each file definition's import table, joined by table name and
// then by itableid.
const QString kColumnTitleSql = QStringLiteral(
    "SELECT Dlinkfile.dl_fileid, Impfield.fname, Impfield.ename "
    "FROM dlinkfile "
    "INNER JOIN imptable "
    "ON Dlinkfile.dl_table = Imptable.tname "
    "INNER JOIN slink!impfield "
    "ON Imptable.itableid = Impfield.itableid");

// Returns the value untrimmed; callers trim where they need to.
QString FieldText(adodb::Recordset& set, const QString& column)
{
    return app::ReturnFieldValue(set.Fields()[column]).toString();
}

// Visits every row of a set from its first.
template <typename Visit>
void ForEachRow(adodb::Recordset& set, Visit&& visit)
{
    // An empty set is left alone, with no MoveFirst on it.
    if (set.IsBOF() && set.IsEOF())
        return;
    for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
        visit(set);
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
        m_status = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
            QStringLiteral("ITABLE"), QStringLiteral("*"), false, false, QString(), QStringLiteral("ASC"), false);

        // The indexes are cleared before refilling, so a second StartBatch keeps no entries from
        // the first.
        m_columnTitles = {};
        ForEachRow(*titles, [&](adodb::Recordset& row) {
            // Groups by file id and maps each ename to its trimmed fname.
            m_columnTitles.FindOrAdd(FieldText(row, QStringLiteral("dl_fileid")))
                .Add(FieldText(row, QStringLiteral("ename")), FieldText(row, QStringLiteral("fname")).trimmed());
        });
        m_fileDefinitions = {};
        ForEachRow(*definitions, [&](adodb::Recordset& row) {
            FileDefinition values;
            // The four columns are named by GetFileDefFieldName(0..3), matching the FileDefField
            // numbers; values[0], the file id, becomes the key.
            for (std::int32_t column = 0; column < static_cast<std::int32_t>(values.size()); ++column)
                values[column] = FieldText(row, app::GetFileDefFieldName(column)).trimmed();
            m_fileDefinitions.Add(values[0], values);
        });
        // Set only after all three sets have been read and indexed.
        m_started = true;
        return true;
    });
}

void CITable::AddTable(const QString& strTableID)
{
    // Cleared first; once started, the id is kept even when it has no definition, but
    // m_statusRowSelected then stays false.
    m_tableId.clear();
    m_statusRowSelected = false;
    framework::runReported(QStringLiteral("AddTable"), kClassName, [&] {
        if (!m_started)
            return;
        m_tableId = strTableID;
        const FileDefinition* definition = m_fileDefinitions.Find(strTableID);
        if (!definition)
            return;
        adodb::Recordset& status = RequireSet(m_status, kClassName);
        // Any earlier filter is removed before the new one is set.
        status.SetFilter(QString());
        // The status table stays filtered on the file's row until the next file.
        status.SetFilter(adodb::FilterCriteria::Equals(QStringLiteral("itableid"), strTableID));
        // If no row matches, this is the file's first run: a row is added with its id and "INP".
        if (status.IsBOF() && status.IsEOF()) {
            status.AddNew();
            status.Fields()[QStringLiteral("itableid")].SetValue(strTableID);
            status.Fields()[QStringLiteral("istatus")].SetValue(QStringLiteral("INP"));
        }
        status.Fields()[QStringLiteral("tdesc")].SetValue(definition->at(static_cast<int>(FileDefField::Description)));
        status.Update();
        m_statusRowSelected = true;
    });
}

void CITable::AddResult(ImportStatus peImportStatus)
{
    framework::runReported(QStringLiteral("AddResult"), kClassName, [&] {
        // Only the row of a file AddTable found: never the row of a file run before it.
        if (!m_started || !m_statusRowSelected)
            return;
        // GetImportStatus turns the enum into the stored status code.
        m_status->Fields()[QStringLiteral("istatus")].SetValue(app::GetImportStatus(peImportStatus));
        m_status->Update();
    });
}

bool CITable::EndBatch()
{
    return framework::runTrapped(QStringLiteral("EndBatch"), kClassName, false, [&] {
        adodb::Recordset& status = RequireSet(m_status, kClassName);
        // Removing the filter lets SaveLogSet see every row; clearing the flag stops later
        // AddResult calls from writing.
        status.SetFilter(QString());
        m_statusRowSelected = false;
        return SaveLogSet(m_status);
    });
}

QString CITable::GetFileDefValue(const QString& strDL_FileID, FileDefField peFileDefField) const
{
    return GetFileDefValue(strDL_FileID, static_cast<std::int32_t>(peFileDefField));
}

QString CITable::GetFileDefValue(const QString& strDL_FileID, std::int32_t peFileDefField) const
{
    const FileDefinition* definition = m_fileDefinitions.Find(strDL_FileID);
    // For example, field 4 or -1 gives "", just as an unknown id does.
    if (!definition || peFileDefField < 0 || peFileDefField >= static_cast<std::int32_t>(definition->size()))
        return {};
    return definition->at(static_cast<std::size_t>(peFileDefField));
}

QString CITable::GetImpFieldName(const QString& strEFieldName) const
{
    const FirstMatchIndex<QString>* titles = m_columnTitles.Find(m_tableId);
    const QString* title = titles ? titles->Find(strEFieldName) : nullptr;
    // The lookup runs under the file AddTable set last; an empty title falls back too, so ename
    // "X" with fname "" gives "X".
    return title && !title->isEmpty() ? *title : strEFieldName;
}

}  // namespace engine
