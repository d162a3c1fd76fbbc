#pragma once

#include <QString>

namespace engine::ImportFilePath {

// Why an import file named by location cannot be read, for the run log: "cannot be found" when
// nothing stands there, "is not a regular file" when a folder, a FIFO or a device does.
QString NotReadableMessage(const QString& location);

}  // namespace engine::ImportFilePath
