#pragma once

#include <QString>

namespace bench {

// The definition of the file of the start of an import: the file whose whole run the import
// bench counts, and which a fresh process imports.
inline const QString kStartFileId = QStringLiteral("4049000000000020");

// The program's SQL builder, with which the run driver writes the conditions of its file list.
void CreateSqlBuilder();

// A fresh process's run: the program's globals started on the laid-out program folder the
// import bench left (its staging table, its translations and the start's file defined), the run
// driver's import of the start's file, as a process of its own ends. 0 when the run completed.
int FreshRun(const QString& folder);

}  // namespace bench
