#include "engine/run/RunSelection.h"

#include <algorithm>
#include <cmath>

bool gblnAllFiles = false;
QStringList gastrSelectedFileIds;

namespace engine::RunSelection {

namespace {

// A file id is a DwexKey; a selection of its length is one id even when it holds a comma.
constexpr qsizetype kFileIdLength = 16;

}  // namespace

void Store(const QString& selection)
{
    gblnAllFiles = selection.toUpper() == QLatin1String("ALL");
    if (gblnAllFiles)
        return;
    if (selection.size() == kFileIdLength)
        gastrSelectedFileIds = QStringList{selection};
    else
        gastrSelectedFileIds = selection.split(QLatin1Char(','));
}

bool IsSelected(const QString& fileId)
{
    // Ids compare trimmed and without letter case.
    const QString wanted = fileId.trimmed();
    return gblnAllFiles
           || std::any_of(gastrSelectedFileIds.cbegin(), gastrSelectedFileIds.cend(),
                          [&](const QString& id) { return id.trimmed().compare(wanted, Qt::CaseInsensitive) == 0; });
}

int ProgressBarMax(int fileCount)
{
    // nearbyint rounds halves to even under the default rounding mode, as the platform's
    // conversion to a whole number does.
    return static_cast<int>(std::nearbyint(fileCount * 0.1 + 1.0));
}

}  // namespace engine::RunSelection
