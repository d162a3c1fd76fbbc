/*
 * Builds the export element form and loads an export controller over the shared controls only.
 */
#include "elements/frmExportFileElement.h"

namespace elements {

frmExportFileElement::frmExportFileElement()
{
    ui.setupUi(this);
    WireElementControls(ui);
    Load(std::make_unique<CFileElement>(kExportElements, CommonControls(ui)));
}

}  // namespace elements
