#pragma once

// The process-wide state of the program: titles, colours, the global helper objects, the
// data-access objects and the shared command flags. Nothing else in the program is global.

#include "platform/component/ClassRegistry.h"
#include "platform/ui/OleColorValue.h"

#include <QString>
#include <memory>

class CDwexKey;
class CEnvironment;
class CErrTrapper;
namespace framework {
class clsDateHandler;
class clsUITools;
}  // namespace framework
namespace dwexado {
class IcDataAccess;
class IcStrBuild;
}  // namespace dwexado
namespace adodb {
class Recordset;
}  // namespace adodb

// Titles (set by mdlMainFunc::Main).
extern QString gstrProductName;
extern QString gstrAppTitle;
extern QString gstrMsgBoxTitle;
// (The name delimiter table gastrNameDelimiters lives with ProperName in framework/values/ProperName.h.)

// Colour scheme: 24-bit colour values with red in the low byte (set by mdlMainFunc::SetColors).
extern ui::OleColor glngEditBackColor;
extern ui::OleColor glngViewBackColor;
extern ui::OleColor glngListBarBackColor;
extern ui::OleColor glngSelectedNodeBackColor;
extern ui::OleColor glngSelectedTextBackColor;

// Global objects, created at start-up in this order (the data-access pair by SetBackEnd).
extern std::shared_ptr<CDwexKey> gobjKey;
extern std::shared_ptr<framework::clsUITools> gobjUITools;
extern std::shared_ptr<CErrTrapper> gobjErrTrapper;
extern std::shared_ptr<framework::clsDateHandler> gobjDateHandler;
extern com::ObjectPtr gobjCodeFilePicker;
extern std::shared_ptr<CEnvironment> gobjEnvironment;
// Never null once start-up has run SetBackEnd: when the library could not be created they hold a
// stand-in whose every call raises error 91.
extern std::shared_ptr<dwexado::IcDataAccess> gobjDataAccess;
extern std::shared_ptr<dwexado::IcStrBuild> gobjStrBuild;

// Command flags of the active editor, set through basMenu. gblnRecordSelected: browsing with at
// least one record (set with Edit and Delete, shown nowhere).
extern bool gblnMenuNew;
extern bool gblnMenuEdit;
extern bool gblnMenuSave;
extern bool gblnMenuCancel;
extern bool gblnMenuDelete;
extern bool gblnBrowseMode;
extern bool gblnEditMode;
extern bool gblnRecordSelected;

// The row the open editor adds or edits: one pair serves every editor, since one is open at a
// time. clsAllForms opens them; the editor's controller fills and writes them.
extern std::shared_ptr<adodb::Recordset> grsAddRecord;
extern std::shared_ptr<adodb::Recordset> grsEditRecord;
