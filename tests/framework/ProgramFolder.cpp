/*
 * Builds a throwaway program folder inside a temporary directory, which is deleted with the
 * object. The data, import and export folders are always made; the logs folder and the two
 * database files are made only if asked.
 */
#include "tests/framework/ProgramFolder.h"

#include <QDir>
#include <QFile>

namespace frameworktest {

ProgramFolder::ProgramFolder(bool linkDatabase, bool stagingDatabase, bool logsFolder)
{
    QDir root(m_dir.path());
    // mkpath also creates data itself.
    root.mkpath(QStringLiteral("data/slink"));
    root.mkpath(QStringLiteral("data/tarn"));
    root.mkpath(QStringLiteral("importfiles"));
    root.mkpath(QStringLiteral("exportfiles"));
    if (logsFolder)
        root.mkpath(QStringLiteral("logs"));
    if (linkDatabase)
        touch(QStringLiteral("data/slink/slink.dbc"));
    if (stagingDatabase)
        touch(QStringLiteral("data/tarn/tarn.dbc"));
}

void ProgramFolder::touch(const QString& relative) const
{
    QFile file(m_dir.filePath(relative));
    // Opening for writing creates an empty file, and truncates one that exists.
    file.open(QIODevice::WriteOnly);
}

QByteArray ProgramFolder::read(const QString& relative) const
{
    QFile file(m_dir.filePath(relative));
    // A file that cannot be opened reads as empty, just like an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace frameworktest
