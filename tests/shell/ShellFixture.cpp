/*
 * Provides the shared log of released fakes, the helpers that register the fake lookup and
 * data-access classes in the class registry, and RunningProgram. RunningProgram registers the
 * fakes, starts the program on its own temporary folder, and on destruction ends the program and
 * clears the global objects the shutdown leaves behind.
 */
#include "tests/shell/ShellFixture.h"

#include "framework/values/Globals.h"
#include "shell/MainWindowMenu.h"
#include "shell/ProgramStart.h"

#include <QCoreApplication>
#include <QEvent>

#include "platform/component/ClassRegistry.h"

namespace shelltest {

QStringList& releases()
{
    // A function-local static lets every fake's destructor append to the same list. Tests clear it
    // themselves.
    static QStringList names;
    return names;
}

void registerOutsideClasses(bool lookup, bool dataAccess)
{
    com::ClassRegistry& registry = com::ClassRegistry::instance();
    // Unregistering first means a later call replaces an earlier one, and passing false for a flag
    // leaves that class unregistered.
    unregisterOutsideClasses();
    if (lookup)
        registry.registerClass(QStringLiteral("CodeFilePickerDLL.CCodeFilePickerRS"),
                               QString::fromLatin1(mdlMainFunc::kCodeFilePickerClassId),
                               [] { return std::make_shared<FakeLookup>(); });
    if (dataAccess) {
        registry.registerClass(QStringLiteral("IDwexADO.clsVfpAdo"), QStringLiteral("{FA4E0001-0000-0000-0000-000000000001}"),
                               [] { return std::make_shared<FakeDataAccess>(QStringLiteral("data access")); });
        registry.registerClass(QStringLiteral("IDwexADO.clsVfpStr"), QStringLiteral("{FA4E0001-0000-0000-0000-000000000002}"),
                               [] { return std::make_shared<FakeDataAccess>(QStringLiteral("sql builder")); });
    }
}

void unregisterOutsideClasses()
{
    com::ClassRegistry& registry = com::ClassRegistry::instance();
    registry.unregisterClass(QString::fromLatin1(mdlMainFunc::kCodeFilePickerClassId));
    registry.unregisterClass(QStringLiteral("IDwexADO.clsVfpAdo"));
    registry.unregisterClass(QStringLiteral("IDwexADO.clsVfpStr"));
}

RunningProgram::RunningProgram()
{
    registerOutsideClasses(true, true);
    // Throwing makes the fixture fail at construction instead of letting tests run without a main
    // window.
    if (!mdlMainFunc::Main(m_folder.path()))
        throw std::runtime_error("the program did not start");
}

RunningProgram::~RunningProgram()
{
    mdlMainFunc::EndProgram();
    // Runs pending deleteLater deletions so the closed windows are gone before the next test
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    basMenu::DisableMenuItems();
    // EndProgram leaves gobjKey and gobjStrBuild set, so they are reset here.
    gobjKey.reset();
    gobjStrBuild.reset();
    unregisterOutsideClasses();
}

}  // namespace shelltest
