#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace frameworktest {

// A program folder in a temporary directory holding the folders the program expects and, as
// asked, the two databases.
class ProgramFolder {
public:
    explicit ProgramFolder(bool linkDatabase = true, bool stagingDatabase = true, bool logsFolder = true);
    QString path() const { return m_dir.path(); }
    QString file(const QString& relative) const { return m_dir.filePath(relative); }
    void touch(const QString& relative) const;
    QByteArray read(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};

}  // namespace frameworktest
