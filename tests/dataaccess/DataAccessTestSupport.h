#pragma once

// Helpers the data-access test folders share.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/component/ClassRegistry.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

#include <functional>

namespace dwexado::test {

// A new object of the component by its class name, asked for one of its interfaces.
template <class Interface>
std::shared_ptr<Interface> create(const QString& className)
{
    RegisterIDwexADO();
    return com::ClassRegistry::instance().createObjectAs<Interface>(QStringLiteral("IDwexADO.") + className);
}

// A new engine by its class name, e.g. "clsVfpAdo".
inline std::shared_ptr<IcDataAccess> engine(const QString& className)
{
    return create<IcDataAccess>(className);
}

}  // namespace dwexado::test
