#pragma once

// The repair component under its ProgID, as the creator makes it, recording each call it
// passes on to the real component.

#include "platform/repair/crepair.h"

#include <QStringList>

namespace stagingtest {

class RecordingRepair : public dwexrepair::_crepair {
public:
    // Every call, as "Operation(argument|argument)".
    static QStringList& Calls();
    // Puts the recording component in place of the real one; Uninstall puts the real one back.
    static void Install();
    static void Uninstall();

    bool OpenDbc(const QString& strPath, const QString& strDbcName) override;
    bool CloseDbc() override;
    bool DropDbcTable(const QString& strTableName) override;
    bool CreateDbcTable(const QString& strTableName, const QString& strFieldList, const QString& strKeyField) override;

private:
    dwexrepair::crepair m_real;
};

}  // namespace stagingtest
