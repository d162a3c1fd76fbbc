#pragma once

#include "engine/dialogs/CCreateImportFile.h"
#include "engine/dialogs/frmRunDialog.h"

namespace engine {

// The "Import Data" dialog: the run dialog with its import controller.
class frmCreateImportFile : public frmRunDialog {
    Q_OBJECT

public:
    explicit frmCreateImportFile(QWidget* parent = nullptr)
        : frmRunDialog([](Ui::frmRunDialog& form) { return std::make_unique<CCreateImportFile>(form); }, parent)
    {
    }

    CCreateImportFile* Controller() const { return static_cast<CCreateImportFile*>(RunController()); }
};

}  // namespace engine
