/*
 * Locates and creates the SQLite files behind a FoxPro data source: a container path names the
 * file itself, while a free-table folder holds one file of a fixed name. Creating a store refuses
 * an existing file, opens the new one with the create flag and writes the layout version into
 * user_version, raising with SQLite's message when either step fails. StoreVersionOf opens an
 * existing file read-only and reads that version back. Both paths call RequireSqliteConfiguration
 * before opening anything, because the process-wide SQLite settings must be in place before
 * SQLite's first use.
 */
#include "platform/adodb/foxpro/FoxProDatabase.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

namespace adodb {

namespace {
QString Slashed(const QString& path)
{
    QString out = path;
    out.replace(u'\\', u'/');
    return out;
}

// Makes a new, empty SQLite file; refuses to touch one that exists.
void CreateStore(const QString& file)
{
    // The existence check comes first, so an existing store is never opened with the create flag
    // and given a new version.
    if (QFileInfo::exists(file))
        RaiseError(errors::Unspecified, QStringLiteral("The database '%1' exists already.").arg(file));
    foxpro::RequireSqliteConfiguration();
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(file);
    int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A new store is stamped with kStoreVersion (2), the number StoreVersionOf later reads back.
    const QByteArray version = "PRAGMA user_version = " + QByteArray::number(FoxProDatabase::kStoreVersion);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, version.constData(), nullptr, nullptr, nullptr);
    // The message is taken before the close, since it belongs to the handle; a failed open still
    // leaves a handle to close, and only a failed allocation leaves db null.
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        RaiseError(errors::Unspecified, QStringLiteral("The database '%1' cannot be created: %2").arg(file, message));
}
}  // namespace

const QString& FoxProDatabase::FreeTableFileName()
{
    static const QString name = QStringLiteral("freetables.sqlite");
    return name;
}

bool FoxProDatabase::IsContainerPath(const QString& path)
{
    // Any ".DBC" anywhere counts, in any casing: "C:\data\Sales.dbc" is a container, and so is a
    // folder named "x.dbcold".
    return path.toUpper().contains(QLatin1String(".DBC"));
}

QString FoxProDatabase::StorageFile(const QString& dataSource, bool container)
{
    const QString path = Slashed(dataSource);
    if (container)
        return path;
    // A free-table folder "C:\data" gives "C:/data/freetables.sqlite".
    return QDir(path).filePath(FreeTableFileName());
}

void FoxProDatabase::CreateContainer(const QString& path)
{
    CreateStore(StorageFile(path, true));
}

int FoxProDatabase::StoreVersionOf(const QString& file)
{
    if (!QFileInfo(file).isFile())
        RaiseError(errors::Unspecified, QStringLiteral("File '%1' does not exist.").arg(file));
    foxpro::RequireSqliteConfiguration();
    sqlite3* raw = nullptr;
    const QByteArray name = QFile::encodeName(file);
    int rc = sqlite3_open_v2(name.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const foxpro::DatabaseHandle db(raw);
    int version = 0;
    sqlite3_stmt* rawStatement = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(raw, "PRAGMA user_version", -1, &rawStatement, nullptr);
    const foxpro::StatementHandle statement(rawStatement);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(rawStatement);
        // A returned row is folded into SQLITE_OK, so the single check below covers a failed open,
        // prepare or step alike.
        if (rc == SQLITE_ROW) {
            version = sqlite3_column_int(rawStatement, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        RaiseError(errors::Unspecified, QStringLiteral("File '%1' is not a database: %2")
                                     .arg(file, QString::fromUtf8(raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))));
    return version;
}

void FoxProDatabase::CreateFreeTableFolder(const QString& folder)
{
    const QString path = Slashed(folder);
    // mkpath also succeeds when the folder already exists; only an existing store inside it is
    // refused.
    if (!QDir().mkpath(path))
        RaiseError(errors::Unspecified, QStringLiteral("The folder '%1' cannot be created.").arg(path));
    CreateStore(StorageFile(path, false));
}

}  // namespace adodb
