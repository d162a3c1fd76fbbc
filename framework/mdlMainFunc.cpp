/*
 * Provides the program services of mdlMainFunc: the program folder, the connection text for each
 * data location, new keys from gobjKey, and the error traps with their retry rule. The folder and
 * the error trap are looked up on each call, so either may be set before or after first use.
 */
#include "framework/mdlMainFunc.h"

#include "framework/CDwexKey.h"
#include "framework/CEnvironment.h"
#include "framework/CErrTrapper.h"
#include "framework/Globals.h"

#include <QCoreApplication>

namespace mdlMainFunc {

namespace {

QString& programFolder()
{
    static QString folder;
    return folder;
}

// The trap in force; before it exists (or after it was released) a trap made for this one
// report stands in, so an early failure is still logged and shown.
std::shared_ptr<CErrTrapper> trapper()
{
    return gobjErrTrapper ? gobjErrTrapper : std::make_shared<CErrTrapper>(ProgramFolder());
}

}  // namespace

QString ProgramFolder()
{
    const QString& folder = programFolder();
    // An empty stored folder means none was set, and the folder of the running executable is used.
    // SetProgramFolder with empty text goes back to that.
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder)
{
    programFolder() = folder;
}

QString GetDL(DataLocation meDataLocation)
{
    if (!gobjEnvironment)
        return {};
    switch (meDataLocation) {
    case DataLocation::LinkDatabase: return gobjEnvironment->SLinkDBC();
    case DataLocation::StagingDatabase: return gobjEnvironment->TarnDBC();
    // Any location other than these two gives empty text, and so does any call made before
    // gobjEnvironment exists.
    default: return {};
    }
}

QString GetIC(DataLocation /*meDataLocation*/)
{
    return {};
}

QString NewUniqueKey()
{
    return gobjKey->CreateUniqueKey();
}

QString NewSequentialID()
{
    return gobjKey->GetNewSequentialID();
}

bool TrapError(const com::ComError& error, const QString& procedureName, const QString& className)
{
    bool resume = false;
    trapper()->TrapThisError(error, procedureName, className, &resume, true, true, 0);
    return resume;
}

bool HandleError(const com::ComError& error, const QString& procedureName, const QString& className, int attempt)
{
    // At attempt kMaxRetries or beyond, an Unspecified error is logged and shown through
    // ReportError, and false ends the retries. Below that it goes through TrapError, which resumes
    // only for Unspecified. Attempt 0 never resumes.
    if (attempt >= kMaxRetries && error.number() == com::errors::Unspecified) {
        trapper()->ReportError(error, procedureName, className);
        return false;
    }
    const bool resume = TrapError(error, procedureName, className);
    return resume && attempt > 0;
}

}  // namespace mdlMainFunc
