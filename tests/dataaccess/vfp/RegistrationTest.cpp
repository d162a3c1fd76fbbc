// The component's classes in the class registry.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/IcStrBuild.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/component/ClassRegistry.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <gtest/gtest.h>

namespace dwexado {
namespace {

// Each engine class is created by its ProgID and by its class id in lower case, so lookup by id
// must ignore case. Asking for an engine as the string-builder interface must raise TypeMismatch,
// not give null.
TEST(IDwexADORegistration, ClassesByNameAndByClassIdGiveTheirInterface)
{
    RegisterIDwexADO();
    RegisterIDwexADO();  // a second registration changes nothing
    auto& registry = com::ClassRegistry::instance();
    const std::vector<std::pair<const char*, const char*>> engines = {
        {"IDwexADO.clsVfpAdo", "{D9D93A67-C5ED-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsVfp7Ado", "{56AFA41A-69E4-48CF-9E77-73F234C7FCEB}"},
        {"IDwexADO.clsF26Ado", "{0D6BEF19-F041-11D4-A639-00A0CC24E694}"},
        {"IDwexADO.clsSqlAdo", "{D9D93A65-C5ED-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsMySqlAdo", "{F13B298E-B96B-401B-B363-10DA152A131E}"},
        {"IDwexADO.clsIfxAdo", "{306F2632-C762-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsAccAdo", "{229F6EBD-39A2-44C3-B3C3-BB8BAA6E49CF}"},
    };
    const std::vector<std::pair<const char*, const char*>> builders = {
        {"IDwexADO.clsVfpStr", "{D9D93A18-C5ED-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsF26Str", "{0D6BEF17-F041-11D4-A639-00A0CC24E694}"},
        {"IDwexADO.clsSqlStr", "{D9D93A16-C5ED-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsMySqlStr", "{6D05DEC0-1F04-4829-9C1C-1C827A4D6EDD}"},
        {"IDwexADO.clsIfxStr", "{306F2634-C762-11D4-A638-00A0CC24E694}"},
        {"IDwexADO.clsAccStr", "{DF4704DB-6238-4702-A0DF-DC5A27F43A3D}"},
    };
    for (const auto& [name, id] : engines) {
        SCOPED_TRACE(name);
        EXPECT_NE(registry.createObjectAs<IcDataAccess>(name), nullptr);
        EXPECT_NE(registry.createObjectAs<IcDataAccess>(QString(id).toLower()), nullptr);
        // The name is copied by init-capture because a structured binding cannot be captured by
        // name before C++20.
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&, name = name] { registry.createObjectAs<IcStrBuild>(name); }), com::errors::TypeMismatch);
    }
    for (const auto& [name, id] : builders) {
        SCOPED_TRACE(name);
        const auto byName = registry.createObjectAs<IcStrBuild>(name);
        const auto byId = registry.createObjectAs<IcStrBuild>(id);
        EXPECT_NE(byName, byId);  // a new object each time
        // The objects made by name and by id give the same SQL for the same argument, so both
        // lookups reach the same class.
        EXPECT_EQ(byName->SqlSelectCodes("x"), byId->SqlSelectCodes("x"));
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&, id = id] { registry.createObjectAs<IcDataAccess>(id); }), com::errors::TypeMismatch);
    }
}

// These two ids must report as registered while creation by them raises CannotCreateObject. Being
// known to the registry does not make a class creatable.
TEST(IDwexADORegistration, InterfaceClassesAreKnownButNotCreatable)
{
    RegisterIDwexADO();
    auto& registry = com::ClassRegistry::instance();
    for (const char* id : {"{D9D93A12-C5ED-11D4-A638-00A0CC24E694}", "{D9D93A14-C5ED-11D4-A638-00A0CC24E694}"}) {
        EXPECT_TRUE(registry.isRegistered(id));
        EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { registry.createObject(id); }), com::errors::CannotCreateObject);
    }
}

}  // namespace
}  // namespace dwexado
