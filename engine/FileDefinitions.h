#pragma once

#include <QString>

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

// What the run drivers and run dialogs of both directions read alike from the file definitions.
namespace engine::FileDefinitions {

// The conditions that pick the configured files of a direction ("FIMPORT" or "FEXPORT") out of
// the file definitions: those with a staging table and a location.
QString ConfiguredFileConditions(const QString& strDirectionWord);
// Whether the current row of a run's file list can be run: every column but the delimiter and
// the automatic flag has a value that is not blank.
bool IsComplete(adodb::Recordset& rsFileList);
// The delimiter a definition's delimiter code stands for: "<TAB>" a tab, no code word a comma,
// any other word itself. The code helper must exist.
QString Delimiter(const adodb::Field& dl_delim);

}  // namespace engine::FileDefinitions
