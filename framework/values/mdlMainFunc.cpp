/*
 * Keeps the program folder set at start-up and wraps the global environment and key objects for
 * the data calls. GetDL maps a data location to the environment's connection text.
 */
#include "framework/values/mdlMainFunc.h"

#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"

#include <QCoreApplication>

namespace mdlMainFunc {

namespace {

QString& programFolder()
{
    // Empty until SetProgramFolder stores a folder.
    static QString folder;
    return folder;
}

}  // namespace

QString ProgramFolder()
{
    const QString& folder = programFolder();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder)
{
    programFolder() = folder;
}

QString GetDL(DataLocation meDataLocation)
{
    // Before start-up creates the environment, every location gives an empty text.
    if (!gobjEnvironment)
        return {};
    switch (meDataLocation) {
    case DataLocation::LinkDatabase: return gobjEnvironment->SLinkDBC();
    case DataLocation::StagingDatabase: return gobjEnvironment->TarnDBC();
    default: return {};
    }
}

QString GetIC(DataLocation /*meDataLocation*/)
{
    return {};
}

QString NewUniqueKey()
{
    // Requires start-up to have set gobjKey first.
    return gobjKey->CreateUniqueKey();
}

QString NewSequentialID()
{
    return gobjKey->GetNewSequentialID();
}

}  // namespace mdlMainFunc
