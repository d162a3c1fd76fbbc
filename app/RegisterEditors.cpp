/*
 * Registers each editor form class with the shared FormRegistry instance through its registerForm
 * template, one call per class. main runs this after the component libraries are registered and
 * before mdlMainFunc::Main, so every listed form is in the registry before the main window can ask
 * for one. A form whose header is included above but that has no call below is not registered.
 */
#include "app/RegisterEditors.h"

#include "definitions/frmExportFileType.h"
#include "definitions/frmFileType.h"
#include "definitions/frmImportFileDefinition.h"
#include "elements/frmExportFileElement.h"
#include "elements/frmFileElement.h"
#include "elements/frmOrderEditor.h"
#include "engine/dialogs/frmCreateExportFile.h"
#include "engine/dialogs/frmCreateImportFile.h"
#include "engine/dialogs/frmImportReport.h"
#include "shell/FormRegistry.h"
#include "staging/frmCodeTranslation.h"
#include "staging/frmDatabase.h"
#include "staging/frmSLinkField.h"
#include "staging/frmSLinkTable.h"
#include "staging/frmTarnCodes.h"
#include "staging/frmTarnTypes.h"

// Each call names a class as its template argument, so adding an editor takes its header among the
// includes and one more line in this list.
void RegisterEditors()
{
    // One line per editor form, as each is built:
    //     FormRegistry::instance().registerForm<frmSLinkTable>();
    FormRegistry::instance().registerForm<staging::frmSLinkTable>();
    FormRegistry::instance().registerForm<staging::frmDatabase>();
    FormRegistry::instance().registerForm<staging::frmSLinkField>();
    FormRegistry::instance().registerForm<staging::frmTarnTypes>();
    FormRegistry::instance().registerForm<engine::frmCreateImportFile>();
    FormRegistry::instance().registerForm<staging::frmTarnCodes>();
    FormRegistry::instance().registerForm<elements::frmElementOrder>();
    FormRegistry::instance().registerForm<elements::frmExportElementOrder>();
    FormRegistry::instance().registerForm<elements::frmSLinkFieldOrder>();
    FormRegistry::instance().registerForm<staging::frmCodeTranslation>();
    FormRegistry::instance().registerForm<definitions::frmFileType>();
    FormRegistry::instance().registerForm<definitions::frmImportFileDefinition>();
    FormRegistry::instance().registerForm<elements::frmFileElement>();
    FormRegistry::instance().registerForm<engine::frmImportReport>();
    FormRegistry::instance().registerForm<definitions::frmExportFileType>();
    FormRegistry::instance().registerForm<elements::frmExportFileElement>();
    FormRegistry::instance().registerForm<engine::frmCreateExportFile>();
}
