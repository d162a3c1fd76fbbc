#pragma once

#include <QString>

namespace engine {

// The texts with which the import of a file ends, or that it tells while it waits; the run that
// imports the files and the import report read them too.
struct ImportMessages {
    static const QString ElementListNotValid;
    static const QString UniqueIdNotSet;
    static const QString NoValidRecords;
    static const QString NoDataForCriteria;
    static const QString StagingDataEmpty;
    static const QString ImportedSuccessfully;
    // The file's end when memory ran out while it was read, checked or written.
    static const QString NotEnoughMemory;
    // The file's end when another program (another import, or any other writer) kept the staging
    // database for longer than the wait.
    static const QString StagingDatabaseInUse;
    // Told while the import waits for another program's write hold on the staging database.
    static const QString WaitingForStagingDatabase;
    // The file's end when another program read the staging database for longer than the wait,
    // so that the file's writes could not be committed (%1 the file's path).
    static const QString StagingDatabaseHeld;
    // Told while the import waits for another program's read of the staging database to end.
    static const QString WaitingForReader;
    // Told before the file's failed end when the file changed while it was imported (%1 its path).
    static const QString FileChangedWhileRead;
};

}  // namespace engine
