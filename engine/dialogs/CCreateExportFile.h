#pragma once

#include "engine/dialogs/CRunDialog.h"

#include <QString>

namespace engine {

// The controller of the "Export Data" dialog: the run dialog over the configured export files
// and the export driver.
class CCreateExportFile : public CRunDialog {
public:
    static const QString NoFilesItem;       // "<No configured export files found>"
    static const QString NothingTicked;     // "Please select Files to Export"
    static const QString AllFilesExported;  // "All files exported successfully."
    static const QString ExportFailed;      // "Date export failed."

    explicit CCreateExportFile(Ui::frmRunDialog& ui);

    // Exports the ticked files; the result of the run.
    bool CreateExportFile() { return RunTickedFiles(); }
};

}  // namespace engine
