#pragma once

#include "engine/dialogs/CRunDialog.h"

#include <QString>

namespace engine {

// The controller of the "Import Data" dialog: the run dialog over the import files that have
// import actions, with how their last run ended, and the import driver.
class CCreateImportFile : public CRunDialog {
public:
    static const QString NoFilesItem;           // "<No configured import files found>"
    static const QString NothingTicked;         // "Please select Files to import"
    static const QString AllFilesImported;      // "All files imported successfully."
    static const QString SomeLinesNotImported;  // "Some lines were not imported. See the import ..."
    static const QString ImportFailed;          // "Imported failed."

    explicit CCreateImportFile(Ui::frmRunDialog& ui);

    // Imports the ticked files; the result of the run.
    bool CreateImportFile() { return RunTickedFiles(); }
};

}  // namespace engine
