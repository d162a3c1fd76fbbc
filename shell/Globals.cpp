/*
 * Holds the program-wide state shared between start-up, the main window and the editors: title
 * strings, packed colours, shared service objects and record-command flags. Every colour stays 0
 * until SetColors runs, and every flag stays false until the menu code sets it; ApplyMenuState and
 * RunFormCommand read these flags.
 */
#include "shell/Globals.h"

#include "shell/CDwexKey.h"
#include "shell/CEnvironment.h"
#include "shell/CErrTrapper.h"

#include "dataaccess/common/IcDataAccess.h"
#include "framework/clsDateHandler.h"
#include "dataaccess/common/IcStrBuild.h"

QString gstrProductName;
QString gstrAppTitle;
QString gstrMsgBoxTitle;

std::uint32_t glngEditBackColor = 0;
std::uint32_t glngViewBackColor = 0;
std::uint32_t glngListBarBackColor = 0;
std::uint32_t glngSelectedNodeBackColor = 0;
std::uint32_t glngSelectedTextBackColor = 0;

std::shared_ptr<CDwexKey> gobjKey;
std::shared_ptr<CErrTrapper> gobjErrTrapper;
std::shared_ptr<framework::clsDateHandler> gobjDateHandler;
com::ObjectPtr gobjCodeFilePicker;
std::shared_ptr<CEnvironment> gobjEnvironment;
std::shared_ptr<dwexado::IcDataAccess> gobjDataAccess;
std::shared_ptr<dwexado::IcStrBuild> gobjStrBuild;

// The five gblnMenu flags gate the record commands: RunFormCommand refuses a command whose flag is
// false, and ApplyMenuState copies each flag to the matching File menu item and toolbar button.
bool gblnMenuNew = false;
bool gblnMenuEdit = false;
bool gblnMenuSave = false;
bool gblnMenuCancel = false;
bool gblnMenuDelete = false;
bool gblnBrowseMode = false;
bool gblnEditMode = false;
