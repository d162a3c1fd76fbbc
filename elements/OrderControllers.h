#pragma once

#include "elements/COrderEditor.h"
#include "elements/OrderEditorKind.h"

namespace elements {

// The three order editors' controllers: the order editor over their kinds.

class CElementReorder : public COrderEditor {
public:
    explicit CElementReorder(Ui::frmOrderEditor& ui) : COrderEditor(ui, ImportElementOrder()) {}
};

class CExportElementReorder : public COrderEditor {
public:
    explicit CExportElementReorder(Ui::frmOrderEditor& ui) : COrderEditor(ui, ExportElementOrder()) {}
};

class CSLinkFieldReorder : public COrderEditor {
public:
    explicit CSLinkFieldReorder(Ui::frmOrderEditor& ui) : COrderEditor(ui, SLinkFieldOrder()) {}
};

}  // namespace elements
