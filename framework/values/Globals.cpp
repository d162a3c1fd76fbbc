/*
 * Defines the process-wide variables that Globals.h declares: title texts, colour values, shared
 * helper and data-access objects, command flags and the add and edit recordsets. Titles start
 * empty, colours 0 and flags false.
 */
#include "framework/values/Globals.h"

QString gstrProductName;
QString gstrAppTitle;
QString gstrMsgBoxTitle;

ui::OleColor glngEditBackColor = 0;
ui::OleColor glngViewBackColor = 0;
ui::OleColor glngListBarBackColor = 0;
ui::OleColor glngSelectedNodeBackColor = 0;
ui::OleColor glngSelectedTextBackColor = 0;

// These shared pointers start null, so a read before assignment finds no object.
std::shared_ptr<CDwexKey> gobjKey;
std::shared_ptr<framework::clsUITools> gobjUITools;
std::shared_ptr<CErrTrapper> gobjErrTrapper;
std::shared_ptr<framework::clsDateHandler> gobjDateHandler;
com::ObjectPtr gobjCodeFilePicker;
std::shared_ptr<CEnvironment> gobjEnvironment;
std::shared_ptr<dwexado::IcDataAccess> gobjDataAccess;
std::shared_ptr<dwexado::IcStrBuild> gobjStrBuild;

// Each flag starts false, so no command or mode counts as on until it is set.
bool gblnMenuNew = false;
bool gblnMenuEdit = false;
bool gblnMenuSave = false;
bool gblnMenuCancel = false;
bool gblnMenuDelete = false;
bool gblnBrowseMode = false;
bool gblnEditMode = false;
bool gblnRecordSelected = false;

std::shared_ptr<adodb::Recordset> grsAddRecord;
std::shared_ptr<adodb::Recordset> grsEditRecord;
