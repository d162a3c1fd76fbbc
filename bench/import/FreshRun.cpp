/*
 * Starts the program's globals on a folder, makes the SQL builder if none exists yet, and has the
 * import driver run the start's file. It returns 0 when the run succeeds, or prints the driver's
 * error and returns 1.
 */
#include "bench/import/FreshRun.h"

#include "dataaccess/IcStrBuild.h"
#include "engine/drivers/CImportData.h"
#include "framework/values/Globals.h"
#include "platform/component/ClassRegistry.h"
#include "tests/support/program/ProgramFolder.h"

#include <cstdio>

namespace bench {

void CreateSqlBuilder()
{
    if (!gobjStrBuild)
        gobjStrBuild =
            com::ClassRegistry::instance().createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
}

int FreshRun(const QString& folder)
{
    testsupport::StartProgramGlobals(folder);
    CreateSqlBuilder();
    engine::CImportData driver;
    if (driver.RunFiles(kStartFileId))
        return 0;
    std::fprintf(stderr, "fresh run of %s: %s\n", qPrintable(kStartFileId), qPrintable(driver.ErrorMessage()));
    return 1;
}

}  // namespace bench
