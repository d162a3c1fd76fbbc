#include "definitions/DatabaseFiles.h"

#include "framework/values/mdlMainFunc.h"

#include <QDir>
#include <QFileInfo>

namespace definitions {

namespace {

// The path with its folder resolved (links, "..", "."), so that two spellings of one file
// compare equal; the file itself need not exist. Letter case is kept and decides.
QString Resolved(const QString& path)
{
    const QFileInfo file(QDir::cleanPath(path));
    const QString folder = file.absoluteDir().canonicalPath();
    return (folder.isEmpty() ? file.absolutePath() : folder) + u'/' + file.fileName();
}

}  // namespace

bool IsDatabaseFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    const QString chosen = Resolved(path);
    using Location = mdlMainFunc::DataLocation;
    for (const Location location : {Location::LinkDatabase, Location::StagingDatabase}) {
        const QString database = mdlMainFunc::GetDL(location);
        if (database.isEmpty())
            continue;
        const QString resolved = Resolved(database);
        for (const char* side : {"", "-journal", "-wal", "-shm"})
            if (chosen == resolved + QLatin1String(side))
                return true;
    }
    return false;
}

}  // namespace definitions
