#pragma once

#include <QString>
#include <cstddef>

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

    // The steps of a file's course, told as each begins.
    static const QString GettingElementList;
    static QString ReadingFile(const QString& location);
    static const QString GettingStagingData;
    static QString ImportingInto(const QString& table);
    static const QString SavingStagingData;
    // Noted when the file began after another program's write hold on the staging database.
    static QString WaitedForWriter(double seconds);

    // The file's end when its settings, its lines or its writes failed.
    static QString SettingsNotRead(const QString& description);
    static QString FileNotRead(const QString& description);
    static QString NotImported(const QString& table);
    static QString FieldCountNotMet(std::size_t required, std::size_t inLine);
    static QString ChangesNotSaved(const QString& table);
    static QString NewRowsNotSaved(const QString& table);

    // The reasons a line is refused.
    static QString IdAlreadyImported(const QString& filter);
    static const QString LineNotAdded;
    static const QString LineNotUpdated;
    static QString RefusedByTable(const QString& refusal);
};

}  // namespace engine
