#include "engine/run/ImportFilePath.h"

#include <QFile>
#include <filesystem>
#include <system_error>

namespace engine::ImportFilePath {

QString NotReadableMessage(const QString& location)
{
    // A path with a NUL names nothing the system could open: its front may name something else.
    bool somethingStands = false;
    if (!location.contains(QChar(u'\0'))) {
        std::error_code error;
        const std::filesystem::path path(QFile::encodeName(location).toStdString());
        somethingStands = std::filesystem::exists(std::filesystem::status(path, error));
    }
    return QStringLiteral("Import File ") + location
           + (somethingStands ? QStringLiteral(" is not a regular file.") : QStringLiteral(" cannot be found."));
}

}  // namespace engine::ImportFilePath
