#pragma once

#include <QString>

// Every folder and file path of the program, derived once from the program folder. Paths keep
// their letter case: the file system here is case-sensitive.
class CEnvironment {
public:
    static constexpr const char* kVersionId = "2011-03-03-1";

    // programFolder: the folder of the running program file.
    explicit CEnvironment(const QString& programFolder);

    QString VersionId() const { return QString::fromLatin1(kVersionId); }
    const QString& FilesToExportFolder() const { return m_filesToExportFolder; }
    const QString& FilesToImportFolder() const { return m_filesToImportFolder; }
    const QString& TarnDBC() const { return m_tarnDbc; }
    const QString& SLinkDBC() const { return m_slinkDbc; }
    // The file, beside the link database, through which every process of this program folder
    // takes the date and time of its unique keys. It holds the local date and time of the last
    // key; the file of an earlier version, which held the time since the epoch, is left alone.
    const QString& KeyTimeFile() const { return m_keyTimeFile; }
    const QString& TarnFolder() const { return m_tarnFolder; }
    // Both database files existed when the object was made; never checked again.
    bool IsValidAppLocation() const { return m_isValidAppLocation; }
    const QString& ErrorLogFile() const { return m_errorLogFile; }
    const QString& AppPath() const { return m_appPath; }

    static QString SetTrailingSlash(const QString& path, bool addSlash);

private:
    QString m_appPath;
    QString m_tarnFolder;
    QString m_filesToImportFolder;
    QString m_filesToExportFolder;
    QString m_errorLogFile;
    QString m_tarnDbc;
    QString m_slinkDbc;
    QString m_keyTimeFile;
    bool m_isValidAppLocation = false;
};
