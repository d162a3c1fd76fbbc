#pragma once

#include "dataaccess/common/AdoEngine.h"

namespace dwexado {

// Visual FoxPro data over the FoxPro ODBC driver: a database container ("SourceType=DBC" when
// the path holds ".DBC" in any letter case) or a folder of free tables ("SourceType=DBF").
// The model of the other engines; the OLE DB and free-table engines derive from it.
class clsVfpAdo : public AdoEngine {
protected:
    // The FoxPro ODBC driver's connection string for a data source and a source type.
    static QString odbcConnectionString(const QString& strDataSource, const QString& sourceType);

    QString className() const override;
    ConnectionPtr openSteps(const QString& strDataSource, const QString& strInitialCatalog) const override;
    // E_FAIL on an open step is mostly a database busy for a moment: a few attempts, a short
    // pause between them, then the error is raised like any other.
    int openStepAttempts() const override { return 5; }
    int openRetryPauseMs() const override { return 100; }
    QString cleanDescription(const QString& description) const override;
    QString openFailureDescription(const QString& description) const override;
    KeyDialect keyDialect() const override { return KeyDialect::FoxPro; }
    // A delete by key has no logical form: only 3, 129, 133 and 135 are written.
    QString deleteKeyLiteral(const QString& value, adodb::DataTypeEnum type) const override;
};

}  // namespace dwexado
