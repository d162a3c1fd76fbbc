#pragma once

#include "framework/values/ErrorTrapHook.h"
#include "platform/component/ComError.h"
#include "platform/system/Guid.h"

#include <QString>
#include <cstdint>

// The program services of mdlMainFunc that editors and the engine call: the two arguments
// every data call takes from its data location, the key wrappers and the error wrapper. Its
// start-up half (Main, the global objects, the main window) belongs to the shell.
namespace mdlMainFunc {

// The database every data call names.
enum class DataLocation : std::int32_t { LinkDatabase = 0, StagingDatabase = 1 };

// Tries of a statement that keeps failing with error -2147467259 before it is reported.
inline constexpr int kMaxRetries = framework::ErrorTrapHook::MaxRetries;

// The database file of a data location (empty for an unknown one or before start-up made the
// environment), and its initial catalog, always empty.
QString GetDL(DataLocation meDataLocation);
QString GetIC(DataLocation meDataLocation);

QString NewUniqueKey();
QString NewSequentialID();
// The same id's characters, without a string: for a caller that copies them on. Made where it is
// asked for, without the key maker between: an import makes one for every new row.
inline sys::GuidText NewSequentialIDChars()
{
    return sys::Guid::newSequentialChars();
}

// The program folder start-up was given (the running program's folder before that).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// Hands an error to the trap; true when the failing statement should be tried again.
bool TrapError(const com::ComError& error, const QString& procedureName, const QString& className);

// The handler of one procedure: reports the error; answers whether to run the statement again.
// attempt counts the tries so far (0: the procedure never retries); after kMaxRetries tries the
// error is reported like any other and the answer is no. Start-up connects it to the
// framework's error trap hook.
bool HandleError(const com::ComError& error, const QString& procedureName, const QString& className, int attempt);

}  // namespace mdlMainFunc
