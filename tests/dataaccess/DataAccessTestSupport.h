#pragma once

// Helpers the data-access test folders share.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "platform/component/ClassRegistry.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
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

// Sets an environment variable for the object's lifetime (login settings in tests).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

}  // namespace dwexado::test
