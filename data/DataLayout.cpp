#include "data/DataLayout.h"

#include "data/MemoColumns.h"
#include "data/SqlScript.h"
#include "platform/adodb/recordset/Connection.h"
#include "platform/adodb/provider/ConnectionString.h"
#include "platform/adodb/foxpro/FoxProDatabase.h"
#include "platform/adodb/foxpro/FoxProProvider.h"
#include "platform/component/ComError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <utility>

namespace datalayout {

namespace {

const QString Source = QStringLiteral("DataLayout");

com::ComError LayoutError(const QString& description)
{
    return com::ComError(com::errors::Unspecified, Source, description);
}

// The database file and the files SQLite may leave beside it.
void RemoveStorage(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path + suffix);
}

}  // namespace

DataLayout::DataLayout(QString programDir, QString scriptDir, QStringList programFiles)
    : m_programDir(std::move(programDir)), m_scriptDir(std::move(scriptDir)), m_programFiles(std::move(programFiles))
{
    // The shipped databases are built through the embedded FoxPro provider.
    adodb::RegisterFoxProProvider();
}

std::vector<ShippedDatabase> DataLayout::ShippedDatabases()
{
    return {
        {QStringLiteral("slink"), {QStringLiteral("slink.schema.sql"), QStringLiteral("slink.rows.sql")}},
        {QStringLiteral("tarn"), {QStringLiteral("tarn.schema.sql")}},
    };
}

QStringList DataLayout::ProgramFolders()
{
    return {QStringLiteral("importfiles"), QStringLiteral("exportfiles"), QStringLiteral("logs")};
}

QString DataLayout::DatabasePath(const QString& name) const
{
    return QDir(m_programDir).filePath(QStringLiteral("data/%1/%1.dbc").arg(name));
}

std::vector<DatabaseResult> DataLayout::Run() const
{
    for (const QString& folder : ProgramFolders())
        CreateFolder(QDir(m_programDir).filePath(folder));

    CheckStoreVersions();
    std::vector<DatabaseResult> results;
    for (const ShippedDatabase& database : ShippedDatabases()) {
        const QString path = DatabasePath(database.name);
        QStringList statements;
        for (const QString& script : database.scripts)
            statements += SqlScript::FromFile(QDir(m_scriptDir).filePath(script));
        if (QFileInfo::exists(path)) {
            // A kept database of an earlier build takes the memo columns its scripts now declare.
            MemoColumns::Widen(path, database.name, statements);
            results.push_back({path, DatabaseOutcome::Kept});
            continue;
        }
        CreateFolder(QFileInfo(path).absolutePath());
        CreateDatabase(path, statements);
        results.push_back({path, DatabaseOutcome::Created});
    }
    for (const QString& source : m_programFiles)
        results.push_back(PlaceFile(source));
    return results;
}

DatabaseResult DataLayout::PlaceFile(const QString& source) const
{
    // A file kept in a folder named like one of the program's folders (importfiles/students.csv)
    // goes into that folder; any other file into the program folder itself.
    const QFileInfo file(source);
    const QString folder = file.dir().dirName();
    const QDir into(ProgramFolders().contains(folder) ? QDir(m_programDir).filePath(folder) : m_programDir);
    const QString target = into.filePath(file.fileName());
    if (QFileInfo::exists(target))
        return {target, DatabaseOutcome::Kept};
    if (!QFile::copy(source, target))
        throw LayoutError(QStringLiteral("Cannot copy %1 to %2.").arg(source, target));
    return {target, DatabaseOutcome::Created};
}

void DataLayout::CheckStoreVersions() const
{
    // A store of an earlier layout is refused rather than converted: none has shipped, and a
    // guessed conversion could damage a user's rows. All are named at once, so one clean-up does.
    QStringList outdated;
    for (const ShippedDatabase& database : ShippedDatabases()) {
        const QString path = DatabasePath(database.name);
        if (QFileInfo::exists(path) && adodb::FoxProDatabase::StoreVersionOf(path) < adodb::FoxProDatabase::kStoreVersion)
            outdated << path;
    }
    if (outdated.size() == 1)
        throw LayoutError(QStringLiteral("The database %1 was made by an earlier build of Tarnwell, in a layout this "
                                         "build cannot use. Delete it and build again to make a new one.")
                              .arg(outdated.first()));
    if (!outdated.isEmpty())
        throw LayoutError(QStringLiteral("The databases %1 were made by an earlier build of Tarnwell, in a layout this "
                                         "build cannot use. Delete them and build again to make new ones.")
                              .arg(outdated.join(QStringLiteral(" and "))));
}

void DataLayout::CreateFolder(const QString& path) const
{
    if (!QDir().mkpath(path))
        throw LayoutError(QStringLiteral("Cannot create the folder %1.").arg(path));
}

void DataLayout::CreateDatabase(const QString& path, const QStringList& statements) const
{
    const QFileInfo target(path);
    // The temporary name keeps ".dbc" so that the provider reads it as a container.
    const QString building = target.dir().filePath(target.completeBaseName() + QStringLiteral(".building.dbc"));
    RemoveStorage(building);
    try {
        adodb::FoxProDatabase::CreateContainer(building);
        const auto connection = std::make_shared<adodb::Connection>();
        connection->SetProvider(QStringLiteral("VFPOLEDB.1"));
        connection->Open(QStringLiteral("Data Source=") + adodb::ConnectionString::QuoteValue(building));
        // One transaction for the whole script: a few hundred statements then cost one write.
        QStringList script = statements;
        script.prepend(QStringLiteral("BEGIN TRANSACTION"));
        script.append(QStringLiteral("END TRANSACTION"));
        for (const QString& statement : script) {
            try {
                connection->Execute(statement, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
            } catch (const com::ComError& error) {
                // The connection closes as it goes out of scope, before the file is removed.
                throw error.withDescription(
                    QStringLiteral("%1 (in: %2)").arg(error.description(), statement.simplified().left(120)));
            }
        }
        connection->Close();
    } catch (...) {
        RemoveStorage(building);
        throw;
    }
    if (!QFile::rename(building, path)) {
        RemoveStorage(building);
        throw LayoutError(QStringLiteral("Cannot move the new database into place at %1.").arg(path));
    }
}

}  // namespace datalayout
