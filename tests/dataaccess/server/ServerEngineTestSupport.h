#pragma once

#include "tests/dataaccess/DataAccessTestSupport.h"

#include <QByteArray>
#include <QString>

namespace servertest {

using dwexado::test::engine;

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


}  // namespace servertest
