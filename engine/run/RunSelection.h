#pragma once

#include <QString>
#include <QStringList>

// The selection of the run under way, which the import and the export driver set at the start
// of every run: all configured files, or the ids listed. A run with all files leaves the list
// as the last run left it.
extern bool gblnAllFiles;
extern QStringList gastrSelectedFileIds;

namespace engine::RunSelection {

// Stores a run's selection text: "ALL" in any letter case, one file id (a text of exactly 16
// characters, taken whole), or ids separated by commas (each piece kept with its blanks).
void Store(const QString& selection);
// Whether the file with this id is in the stored selection; blanks and letter case around the
// ids do not count.
bool IsSelected(const QString& fileId);
// The steps a run's progress bar should hold for a file list of this many rows: a tenth of the
// rows plus one, halves rounded to the even neighbour.
int ProgressBarMax(int fileCount);

}  // namespace engine::RunSelection
