#pragma once

#include "dataaccess/IcDataAccess.h"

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
QString SetDelimeter(const adodb::Field& dl_delim);

// The settings a run of either direction reads from the current row of its file list, each
// value through basApplication::ReturnFieldValue.
struct FileSettings {
    QString fileId;       // dl_fileid, trimmed and upper-cased
    QString fileType;     // the code word of dl_type
    QString table;        // the staging table, dl_table trimmed and upper-cased
    QString description;  // dl_desc, trimmed
    QString delimiter;    // SetDelimeter(dl_delim)
    QString location;     // dllocation, trimmed
};
// Reads the settings in the order the fields are listed. The code helper must exist.
FileSettings ReadFileSettings(adodb::Recordset& rsFile);

// Loads the element list of a file, in element order, into elementList: true when it has a row.
// A failure goes to the error trap as GetElementList of className and gives false.
bool GetElementList(const QString& className, const QString& fileId, dwexado::RecordsetPtr& elementList);

}  // namespace engine::FileDefinitions
