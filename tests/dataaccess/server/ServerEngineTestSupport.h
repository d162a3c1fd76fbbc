#pragma once

#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/common/IcDataAccess.h"
#include "platform/component/ClassRegistry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace servertest {

// Sets an environment variable for the object's lifetime (login settings in tests).
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value) : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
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

inline std::shared_ptr<dwexado::IcDataAccess> engine(const QString& className)
{
    RegisterIDwexADO();
    return com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.") + className);
}

// The error a call raises; fails the test when it raises none.
inline com::ComError raisedBy(const std::function<void()>& call)
{
    try {
        call();
    } catch (const com::ComError& error) {
        return error;
    }
    ADD_FAILURE() << "the call raised no error";
    return com::ComError(0, QString(), QString());
}

}  // namespace servertest
