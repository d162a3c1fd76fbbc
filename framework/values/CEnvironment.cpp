/*
 * Builds every program path from the program folder once, at construction, and notes whether both
 * database files exist at that moment.
 */
#include "framework/values/CEnvironment.h"

#include <QFileInfo>

CEnvironment::CEnvironment(const QString& programFolder)
{
    // The trailing slash is dropped so each appended "/name" gives a single separator. For
    // example, "/opt/app/" becomes "/opt/app".
    m_appPath = SetTrailingSlash(programFolder, false);
    const QString dataFolder = m_appPath + QStringLiteral("/data");
    const QString linkFolder = dataFolder + QStringLiteral("/slink");
    m_tarnFolder = dataFolder + QStringLiteral("/tarn");
    m_filesToImportFolder = m_appPath + QStringLiteral("/importfiles");
    m_filesToExportFolder = m_appPath + QStringLiteral("/exportfiles");
    m_errorLogFile = m_appPath + QStringLiteral("/logs/errlog.log");
    m_tarnDbc = m_tarnFolder + QStringLiteral("/tarn.dbc");
    m_slinkDbc = linkFolder + QStringLiteral("/slink.dbc");
    m_keyTimeFile = linkFolder + QStringLiteral("/keytext.lock");
    m_isValidAppLocation = QFileInfo(m_tarnDbc).isFile() && QFileInfo(m_slinkDbc).isFile();
}

QString CEnvironment::SetTrailingSlash(const QString& path, bool addSlash)
{
    const bool endsInSlash = path.endsWith(QLatin1Char('/'));
    // Only the adding branch trims blanks. A path that is already in the wanted form comes back
    // unchanged.
    if (!endsInSlash && addSlash)
        return path.trimmed() + QLatin1Char('/');
    if (endsInSlash && !addSlash)
        return path.left(path.size() - 1);
    return path;
}
