/*
 * Builds the "Import Data" run dialog. ImportRunFiles reads three sets when asked for its view
 * data: the configured import files and their tables from the link database, and the last-run
 * statuses from the staging database. Items then lists each file that has at least one table row,
 * with its description, location, rounded order and a status word. ImportRunDialog bundles this
 * list with the captions, messages and the factory for the CImportData driver, and the constructor
 * hands the bundle to CRunDialog.
 */
#include "engine/dialogs/CCreateImportFile.h"

#include "engine/drivers/CImportData.h"
#include "engine/run/FileDefinitions.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/ScopedFilter.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"

#include <cmath>

namespace engine {

namespace {

using framework::TrimmedFieldText;
using mdlMainFunc::DataLocation;

using framework::HasRows;

// The word the list shows for the status code of a file's last run.
QString StatusWord(const QString& status)
{
    // Codes are compared exactly as given, letter case included. An empty code, for a file with no
    // status row, or any unlisted code reads "No".
    if (status == QLatin1String("ISA"))
        return QStringLiteral("Yes");
    if (status == QLatin1String("ISP"))
        return QStringLiteral("Partially");
    if (status == QLatin1String("IFA"))
        return QStringLiteral("Failed");
    return QStringLiteral("No");
}

// The configured import files that have import actions, with their order and how their last
// run ended.
class ImportRunFiles : public RunFileList {
public:
    void GetViewData() override
    {
        const QString link = mdlMainFunc::GetDL(DataLocation::LinkDatabase);
        const QString linkCatalog = mdlMainFunc::GetIC(DataLocation::LinkDatabase);
        m_importFiles = gobjDataAccess->CustomSqlRs(link, linkCatalog,
                                                    ConfiguredFilesSql(CImportData::ImportFileConditions()), true);
        // Only the record id and file id of each table row are read. They serve only to test
        // whether a file has any table rows.
        m_fileTables = gobjDataAccess->AllTableRecords(link, linkCatalog, QStringLiteral("dltable"),
                                                       QStringLiteral("dt_recid,dt_fileid"), true, false, QString(),
                                                       QStringLiteral("ASC"), false);
        // The statuses live in the staging database, not the link database that holds the file
        // definitions.
        m_statuses = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
            QStringLiteral("itable"), QStringLiteral("*"), true, false, QString(), QStringLiteral("ASC"), false);
        // Checked once here, so GetTableStatus can skip filtering entirely when no run has left a
        // status.
        m_hasStatuses = HasRows(m_statuses.get());
    }

    std::vector<RunFileItem> Items() override
    {
        std::vector<RunFileItem> items;
        if (!HasRows(m_importFiles.get()))
            return items;
        for (m_importFiles->MoveFirst(); !m_importFiles->IsEOF(); m_importFiles->MoveNext()) {
            const QString fileId = TrimmedFieldText(*m_importFiles, QStringLiteral("dl_fileid"));
            // A configured file with no rows in dltable gets no list entry.
            if (!IsTableSet(fileId))
                continue;
            // A field without a value reads through ReturnFieldValue before it is converted. The
            // order is rounded half away from zero and shown with no decimals, so 2.5 shows "3"
            // and 4.0 shows "4".
            const double order =
                framework::basApplication::ReturnFieldValue(m_importFiles->Fields()[QStringLiteral("dl_order")])
                    .toDouble();
            // The four texts fill the four columns named in ImportRunDialog, in the same order.
            items.push_back({fileId,
                             {TrimmedFieldText(*m_importFiles, QStringLiteral("dl_desc")),
                              TrimmedFieldText(*m_importFiles, QStringLiteral("dllocation")),
                              QString::number(std::round(order), 'f', 0), GetTableStatus(fileId)}});
        }
        return items;
    }

private:
    bool IsTableSet(const QString& fileId)
    {
        // With the table set filtered to this file id, any row left means the file has a table.
        const framework::ScopedFilter filtered(*m_fileTables,
                                               adodb::FilterCriteria::Equals(QStringLiteral("dt_fileid"), fileId));
        return HasRows(m_fileTables.get());
    }

    QString GetTableStatus(const QString& fileId)
    {
        if (!m_hasStatuses)
            return StatusWord(QString());
        // The status set is filtered by its itableid field, which holds the file id.
        const framework::ScopedFilter filtered(*m_statuses,
                                               adodb::FilterCriteria::Equals(QStringLiteral("itableid"), fileId));
        if (!HasRows(m_statuses.get()))
            return StatusWord(QString());
        // Moving to the first row places the current row on a match before istatus is read. A
        // status row "ISP", for example, shows "Partially".
        m_statuses->MoveFirst();
        return StatusWord(TrimmedFieldText(*m_statuses, QStringLiteral("istatus")));
    }

    dwexado::RecordsetPtr m_importFiles;
    dwexado::RecordsetPtr m_fileTables;
    dwexado::RecordsetPtr m_statuses;
    bool m_hasStatuses = false;
};

// fontFamily is left empty, unlike the export dialog. The four column titles must match the four
// texts Items builds for each file.
RunDialogKind ImportRunDialog()
{
    return {
        .formName = QStringLiteral("frmCreateImportFile"),
        .className = QStringLiteral("Form Class: CCreateImportFile"),
        .runProcedure = QStringLiteral("CreateImportFile"),
        .windowTitle = QStringLiteral("Import Data"),
        .fontFamily = QString(),
        .listCaption = QStringLiteral("Select File(s) to Import"),
        .columns = {QStringLiteral("File To Import"), QStringLiteral("File Name"), QStringLiteral("Order"),
                    QStringLiteral("Imported")},
        .runCaption = QStringLiteral("Import Data"),
        .startText = QStringLiteral("&Import Data"),
        .actionText = QStringLiteral("Importing File Name "),
        .processText = QStringLiteral("Importing File Name"),
        .emptyHeading = QStringLiteral("Import Data Error"),
        .noFilesItem = CCreateImportFile::NoFilesItem,
        .nothingTicked = CCreateImportFile::NothingTicked,
        .allDone = CCreateImportFile::AllFilesImported,
        .someLinesFailed = CCreateImportFile::SomeLinesNotImported,
        .failed = CCreateImportFile::ImportFailed,
        .files = [] { return std::make_unique<ImportRunFiles>(); },
        .driver = [] { return std::make_unique<CImportData>(); },
    };
}

}  // namespace

const QString CCreateImportFile::NoFilesItem = QStringLiteral("<No configured import files found>");
const QString CCreateImportFile::NothingTicked = QStringLiteral("Please select Files to import");
const QString CCreateImportFile::AllFilesImported = QStringLiteral("All files imported successfully.");
const QString CCreateImportFile::SomeLinesNotImported =
    QStringLiteral("Some lines were not imported. See the import report for details.");
const QString CCreateImportFile::ImportFailed = QStringLiteral("Imported failed.");

// All import behaviour comes from the bundle; the class adds only the messages and the
// CreateImportFile entry point.
CCreateImportFile::CCreateImportFile(Ui::frmRunDialog& ui) : CRunDialog(ui, ImportRunDialog()) {}

}  // namespace engine
