#pragma once

#include "framework/ErrorTrapHook.h"
#include "platform/component/ComError.h"

#include <QString>

class frmMDIMain;

// Start-up, the global objects, the data locations, the key wrappers and the error wrapper.
namespace mdlMainFunc {

// Data locations of every data call.
enum DataLocation : int { LinkDatabase = 0, StagingDatabase = 1 };

// The class id by which the lookup object of the code file library is created.
inline constexpr const char* kCodeFilePickerClassId = "{9177C6F8-2F20-4E10-8AAC-0A3D8BF9371C}";
// Tries of a statement that keeps failing with error -2147467259 before it is reported.
inline constexpr int kMaxRetries = framework::ErrorTrapHook::MaxRetries;

// Starts the program from its folder; true when the main window is shown and the message loop
// should run, false when start-up ended the program.
bool Main(const QString& programFolder);

void CreateGlobalObjects();
void DestroyGlobalObjects();
void SetBackEnd();
void SetColors();
QString GetDL(int meDataLocation);
QString GetIC(int meDataLocation);

QString NewUniqueKey();
QString NewSequentialID();

// Hands an error to the trap; true when the failing statement should be tried again.
bool TrapError(const com::ComError& error, const QString& procedureName, const QString& className);

// The handler of one procedure: reports the error; answers whether to run the statement again.
// attempt counts the tries so far (0: the procedure never retries); after kMaxRetries tries the
// error is reported like any other and the answer is no.
bool HandleError(const com::ComError& error, const QString& procedureName, const QString& className, int attempt);

// Runs a statement under a procedure's handler: error -2147467259 runs it again (a bounded
// number of times) when retry is on; any other failure is reported and the answer is false.
template <class Statement>
bool RunTrapped(const QString& procedureName, const QString& className, Statement&& statement, bool retry = true)
{
    return framework::runTrappedWith(&HandleError, procedureName, className, false, retry, [&] {
        statement();
        return true;
    });
}

// The program folder given to Main (the executable's folder before that).
QString ProgramFolder();
// The application's help file.
QString HelpFile();
// The main window while it is loaded, or nullptr.
frmMDIMain* MDIMain();
// Releases everything and ends the program: unloads all forms, the global objects and the
// main window, then leaves the message loop.
void EndProgram();

}  // namespace mdlMainFunc
