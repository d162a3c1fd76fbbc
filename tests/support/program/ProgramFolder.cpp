/*
 * Builds program folders in temporary folders for tests in one of three ways: bare, laid out with
 * copies of the shipped databases, or holding empty files where databases belong. The shipped
 * databases are built from the schema scripts once per process and copied into each laid-out
 * folder. The file also sets and clears the process-wide environment, key and data-access globals,
 * and runs statements and queries through that data-access object. StartProgramGlobals must
 * therefore precede Execute or Query, and StopProgramGlobals follows them.
 */
#include "tests/support/program/ProgramFolder.h"

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/component/ClassRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

namespace testsupport {

namespace {

const QString kScripts = QStringLiteral(TARNWELL_DATA_SCRIPT_DIR);

// The shipped databases, laid out once for the whole process.
const QTemporaryDir& Shipped()
{
    // The local static builds the layout on the first call only, and every later call shares it
    // until process exit. If building throws, the next call tries again.
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        if (!made->isValid())
            throw std::runtime_error("no temporary folder for the shipped databases");
        datalayout::DataLayout(made->path(), kScripts).Run();
        return made;
    }();
    return *dir;
}

}  // namespace

ProgramFolder::ProgramFolder(Content content)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder for a program folder");
    if (content == Content::ShippedDatabases)
        LayOut(m_dir.path());
}

ProgramFolder::ProgramFolder(bool linkDatabase, bool stagingDatabase, bool logsFolder)
{
    QDir root(m_dir.path());
    // Only the logs folder depends on logsFolder; every other program folder is always made.
    for (const QString& folder : datalayout::DataLayout::ProgramFolders())
        if (logsFolder || folder != QLatin1String("logs"))
            root.mkpath(folder);
    const datalayout::DataLayout layout(m_dir.path(), kScripts);
    for (const datalayout::ShippedDatabase& database : datalayout::DataLayout::ShippedDatabases()) {
        // Each database's parent folder is made even when its file is not wanted, so only the file
        // itself is absent.
        root.mkpath(QFileInfo(layout.DatabasePath(database.name)).path());
        // Any shipped database other than "slink" follows stagingDatabase.
        const bool wanted = database.name == QLatin1String("slink") ? linkDatabase : stagingDatabase;
        if (wanted)
            touch(root.relativeFilePath(layout.DatabasePath(database.name)));
    }
}

QString ProgramFolder::linkDatabase() const
{
    // The path is computed from the layout and is returned whether or not the file exists.
    return datalayout::DataLayout(m_dir.path(), kScripts).DatabasePath(QStringLiteral("slink"));
}

QString ProgramFolder::stagingDatabase() const
{
    return datalayout::DataLayout(m_dir.path(), kScripts).DatabasePath(QStringLiteral("tarn"));
}

void ProgramFolder::touch(const QString& relative) const
{
    QFile file(m_dir.filePath(relative));
    file.open(QIODevice::WriteOnly);
}

QByteArray ProgramFolder::read(const QString& relative) const
{
    QFile file(m_dir.filePath(relative));
    // A missing or unreadable file reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void ProgramFolder::LayOut(const QString& folder)
{
    const datalayout::DataLayout shipped(Shipped().path(), kScripts);
    const datalayout::DataLayout layout(folder, kScripts);
    for (const datalayout::ShippedDatabase& database : datalayout::DataLayout::ShippedDatabases()) {
        const QString target = layout.DatabasePath(database.name);
        QDir().mkpath(QFileInfo(target).path());
        // QFile::copy does not overwrite an existing file, so a target already present makes this
        // throw.
        if (!QFile::copy(shipped.DatabasePath(database.name), target))
            throw std::runtime_error("cannot copy a shipped database to " + target.toStdString());
    }
    layout.Run();  // the program's folders; the databases copied in are kept
}

void StartProgramGlobals(const QString& folder)
{
    gobjEnvironment = std::make_shared<CEnvironment>(folder);
    gobjKey = std::make_shared<CDwexKey>();
    // The classes are registered before the registry is asked to create one by name.
    RegisterIDwexADO();
    gobjDataAccess =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
}

void StopProgramGlobals()
{
    // The globals are released in the reverse order of their creation.
    gobjDataAccess.reset();
    gobjKey.reset();
    gobjEnvironment.reset();
}

void Execute(const QString& database, const QString& sql)
{
    // Each statement opens its own connection and closes it right after, so no connection stays
    // open between calls. ExecuteNoRecords asks for no recordset.
    dwexado::ScopedConnection connection(*gobjDataAccess, database, QString());
    connection->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
    connection.Close();
}

adodb::RecordsetPtr Query(const QString& database, const QString& sql)
{
    return gobjDataAccess->CustomSqlRs(database, QString(), sql);
}

}  // namespace testsupport
