/*
 * Sets up the program's global objects for a test's child process. It builds the environment from
 * the program folder, then the key from that environment's key time file. It then registers the
 * IDwexADO classes and creates the data-access and string-build objects from the class registry by
 * class name. The trap hook stays installed as long as the object lives.
 */
#include "tests/engine/ChildProgram.h"

#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "platform/component/ClassRegistry.h"

#include <cstdio>

namespace enginetest {

namespace {

// The trailing int argument is ignored. Returning false is the hook's answer for every failure.
bool TellOnErrorOutput(const com::ComError& error, const QString& procedure, const QString& className, int)
{
    std::fprintf(stderr, "trapped %s.%s: %d %s\n", qPrintable(className), qPrintable(procedure), error.number(),
                 qPrintable(error.description()));
    return false;
}

}  // namespace

ChildProgram::ChildProgram(const QString& programFolder) : m_trap(&TellOnErrorOutput)
{
    // Must come first, because the key on the next line reads its file from this environment.
    gobjEnvironment = std::make_shared<CEnvironment>(programFolder);
    gobjKey = std::make_shared<CDwexKey>(gobjEnvironment->KeyTimeFile());
    // Must run before the registry calls below, which create objects only by the class names
    // registered here.
    RegisterIDwexADO();
    auto& registry = com::ClassRegistry::instance();
    gobjDataAccess = registry.createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
    gobjStrBuild = registry.createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
}

}  // namespace enginetest
