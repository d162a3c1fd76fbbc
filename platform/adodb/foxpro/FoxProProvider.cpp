/*
 * Registers the FoxPro provider once and turns connection strings into sessions. Open reads either
 * the ODBC driver form or the OLE DB form, settles the source path and whether it names a
 * container or a folder of free tables, and refuses an empty source or a missing folder. It then
 * hands FoxProDatabase::StorageFile's file and the request's timeout to a new FoxProSession.
 */
#include "platform/adodb/foxpro/FoxProProvider.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProSession.h"

#include <QFileInfo>

namespace adodb {

void RegisterFoxProProvider()
{
    auto& registry = ProviderRegistry::instance();
    if (!registry.Registered(ProviderRegistry::Backend::FoxPro))
        registry.Register(ProviderRegistry::Backend::FoxPro, std::make_shared<FoxProProvider>());
}

std::unique_ptr<ProviderSession> FoxProProvider::Open(const ConnectionRequest& request)
{
    const ConnectionString cs = ConnectionString::Parse(request.connectionString);
    QString source;
    bool container = false;
    if (const auto sourceDb = cs.Value(QStringLiteral("SourceDB"))) {
        // The ODBC driver's form: the source type says what the path is.
        source = *sourceDb;
        // Trimmed and upper-cased, so " dbc" counts as DBC. An empty type falls back to judging
        // the path, and any other type is raised.
        const QString type = cs.ValueOr(QStringLiteral("SourceType")).trimmed().toUpper();
        if (type == QLatin1String("DBC"))
            container = true;
        else if (type == QLatin1String("DBF"))
            container = false;
        else if (type.isEmpty())
            container = FoxProDatabase::IsContainerPath(source);
        else
            RaiseError(errors::Unspecified, QStringLiteral("Invalid SourceType '%1'.").arg(type));
    } else {
        // The OLE DB form: a container file or a folder of free tables.
        source = cs.ValueOr(QStringLiteral("Data Source"));
        container = FoxProDatabase::IsContainerPath(source);
        // A name that looks like a container but is an existing directory is read as a folder of
        // free tables. Backslashes become slashes first so that QFileInfo finds it.
        if (container && QFileInfo(QString(source).replace(u'\\', u'/')).isDir())
            container = false;
    }
    // This one check covers both forms: an empty SourceDB and a missing Data Source both stop
    // here.
    if (source.isEmpty())
        RaiseError(errors::Unspecified, QStringLiteral("No database was named in the connection string."));
    const QString path = QString(source).replace(u'\\', u'/');
    // Only folders are checked here; a container file that is not there fails in FoxProSession's
    // constructor.
    if (!container && !QFileInfo(path).isDir())
        RaiseError(errors::Unspecified, QStringLiteral("Invalid path or file name: '%1' is no folder of free tables.").arg(source));
    return std::make_unique<foxpro::FoxProSession>(FoxProDatabase::StorageFile(path, container), request.timeoutSeconds);
}

}  // namespace adodb
