#pragma once

#include "engine/dialogs/CCreateExportFile.h"
#include "engine/dialogs/frmRunDialog.h"

namespace engine {

// The "Export Data" dialog: the run dialog with its export controller.
class frmCreateExportFile : public frmRunDialog {
    Q_OBJECT

public:
    explicit frmCreateExportFile(QWidget* parent = nullptr)
        : frmRunDialog([](Ui::frmRunDialog& form) { return std::make_unique<CCreateExportFile>(form); }, parent)
    {
    }

    CCreateExportFile* Controller() const { return static_cast<CCreateExportFile*>(RunController()); }
};

}  // namespace engine
