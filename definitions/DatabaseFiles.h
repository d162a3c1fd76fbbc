#pragma once

#include <QString>

namespace definitions {

// True when the path names one of the program's two database files, or a file the database
// engine keeps beside one (its journal, write-ahead log or shared-memory file): a flat file of
// a definition must never be one of them.
bool IsDatabaseFile(const QString& path);

}  // namespace definitions
