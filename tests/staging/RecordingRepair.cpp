/*
 * Stands in for the repair component under its ProgID. Install clears a shared call log and
 * registers a factory that makes RecordingRepair objects. Each of the four overridden methods
 * appends "Name(arg|arg)" to that log, then forwards to a real crepair held by the object.
 * Uninstall drops the registration and registers the real component again, so Install and
 * Uninstall must bracket any test that relies on them.
 */
#include "tests/staging/RecordingRepair.h"

#include "platform/repair/RegisterDwexRepair.h"

namespace stagingtest {

QStringList& RecordingRepair::Calls()
{
    // The log is a function-local static, so instances made separately by the registry all append
    // to one list.
    static QStringList calls;
    return calls;
}

void RecordingRepair::Install()
{
    Calls().clear();
    auto& registry = com::ClassRegistry::instance();
    // The real registration is removed first so the recording factory takes its place under the
    // same ProgID and class id.
    registry.unregisterClass(dwexrepair::crepair::ProgId);
    registry.registerClass(dwexrepair::crepair::ProgId, dwexrepair::crepair::ClassId,
                           [] { return std::make_shared<RecordingRepair>(); });
}

void RecordingRepair::Uninstall()
{
    com::ClassRegistry::instance().unregisterClass(dwexrepair::crepair::ProgId);
    RegisterDwexRepair();
}

bool RecordingRepair::OpenDbc(const QString& strPath, const QString& strDbcName)
{
    Calls() << QStringLiteral("OpenDbc(%1|%2)").arg(strPath, strDbcName);
    return m_real.OpenDbc(strPath, strDbcName);
}

bool RecordingRepair::CloseDbc()
{
    Calls() << QStringLiteral("CloseDbc()");
    return m_real.CloseDbc();
}

bool RecordingRepair::DropDbcTable(const QString& strTableName)
{
    Calls() << QStringLiteral("DropDbcTable(%1)").arg(strTableName);
    return m_real.DropDbcTable(strTableName);
}

bool RecordingRepair::CreateDbcTable(const QString& strTableName, const QString& strFieldList,
                                     const QString& strKeyField)
{
    Calls() << QStringLiteral("CreateDbcTable(%1|%2|%3)").arg(strTableName, strFieldList, strKeyField);
    return m_real.CreateDbcTable(strTableName, strFieldList, strKeyField);
}

}  // namespace stagingtest
