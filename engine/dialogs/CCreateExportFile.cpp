/*
 * Builds the "Export Data" run dialog. ExportRunFiles reads the configured export files from the
 * link database and turns each row into a list entry with two texts. ExportRunDialog bundles that
 * list with the dialog's captions, messages and the factory for the CExportData driver. The
 * constructor passes the bundle to CRunDialog, which runs the ticked files.
 */
#include "engine/dialogs/CCreateExportFile.h"

#include "engine/drivers/CExportData.h"
#include "engine/run/FileDefinitions.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

using framework::TrimmedFieldText;
using mdlMainFunc::DataLocation;

// The configured export files, with their locations.
class ExportRunFiles : public RunFileList {
public:
    void GetViewData() override
    {
        // The export conditions are given to ConfiguredFilesSql, so only files configured for
        // export are read. The read happens once, and Items walks the rows it returns.
        m_exportFiles = gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(DataLocation::LinkDatabase),
                                                    mdlMainFunc::GetIC(DataLocation::LinkDatabase),
                                                    ConfiguredFilesSql(CExportData::ExportFileConditions()), true);
    }

    std::vector<RunFileItem> Items() override
    {
        std::vector<RunFileItem> items;
        // Without a set or without rows the list gets no entries, and the dialog shows its
        // no-files item instead.
        if (!framework::HasRows(m_exportFiles.get()))
            return items;
        // Each row yields its file id as the key and two texts, description then location. These
        // fill the two columns named in ExportRunDialog, so the column list and the text list must
        // keep the same count and order.
        for (m_exportFiles->MoveFirst(); !m_exportFiles->IsEOF(); m_exportFiles->MoveNext())
            items.push_back({TrimmedFieldText(*m_exportFiles, QStringLiteral("dl_fileid")),
                             {TrimmedFieldText(*m_exportFiles, QStringLiteral("dl_desc")),
                              TrimmedFieldText(*m_exportFiles, QStringLiteral("dllocation"))}});
        return items;
    }

private:
    dwexado::RecordsetPtr m_exportFiles;
};

RunDialogKind ExportRunDialog()
{
    // The factories build a fresh file list and driver each time the dialog asks for one. A run
    // that ends with some lines failed shows the same all-exported message as a full success.
    return {
        .formName = QStringLiteral("frmCreateExportFile"),
        .className = QStringLiteral("Form Class: CCreateExportFile"),
        .runProcedure = QStringLiteral("CreateExportFile"),
        .windowTitle = QStringLiteral("Export Data"),
        .fontFamily = QStringLiteral("Verdana"),
        .listCaption = QStringLiteral("Select File(s) to Export"),
        .columns = {QStringLiteral("File To Export"), QStringLiteral("File Name")},
        .runCaption = QStringLiteral("Export Data"),
        .startText = QStringLiteral("&Export Data"),
        .actionText = QStringLiteral("Exporting File Name "),
        .processText = QStringLiteral("Exporting File Name"),
        .emptyHeading = QStringLiteral("Export Data Error"),
        .noFilesItem = CCreateExportFile::NoFilesItem,
        .nothingTicked = CCreateExportFile::NothingTicked,
        .allDone = CCreateExportFile::AllFilesExported,
        .someLinesFailed = CCreateExportFile::AllFilesExported,
        .failed = CCreateExportFile::ExportFailed,
        .files = [] { return std::make_unique<ExportRunFiles>(); },
        .driver = [] { return std::make_unique<CExportData>(); },
    };
}

}  // namespace

const QString CCreateExportFile::NoFilesItem = QStringLiteral("<No configured export files found>");
const QString CCreateExportFile::NothingTicked = QStringLiteral("Please select Files to Export");
const QString CCreateExportFile::AllFilesExported = QStringLiteral("All files exported successfully.");
const QString CCreateExportFile::ExportFailed = QStringLiteral("Date export failed.");

// All export behaviour comes from the bundle; the class adds only the messages and the
// CreateExportFile entry point.
CCreateExportFile::CCreateExportFile(Ui::frmRunDialog& ui) : CRunDialog(ui, ExportRunDialog()) {}

}  // namespace engine
