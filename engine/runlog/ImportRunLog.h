#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QString>

// The import run log as the import report reads it from the staging database. Each call opens
// and closes its own connection and returns a read-only disconnected set, so runs logged later
// do not disturb what was read. Failures raise to the caller.
namespace engine::ImportRunLog {

// Every import run (IBATCH rows of direction "I"), all columns, newest start first.
dwexado::RecordsetPtr ReadImportRuns();
// The files of every run with the description their definition holds now in ITABLE, in run
// order; a file whose definition has no ITABLE row is left out.
dwexado::RecordsetPtr ReadRunFiles();
// The logged lines of one file, all columns, by line number. Read per file, not the whole log,
// so the report opens as fast after a million logged lines as after ten.
dwexado::RecordsetPtr ReadFileLines(const QString& fileId);

}  // namespace engine::ImportRunLog
