#include "engine/import/ImportMessages.h"

namespace engine {

const QString ImportMessages::ElementListNotValid = QStringLiteral("Import file element list is not valid.");
const QString ImportMessages::UniqueIdNotSet = QStringLiteral("Unique ID field was not set.");
const QString ImportMessages::NoValidRecords = QStringLiteral("Import file has no valid records.");
const QString ImportMessages::NoDataForCriteria =
    QStringLiteral("There was no data found for selected import criteria");
const QString ImportMessages::StagingDataEmpty = QStringLiteral("Solvan data file is empty.");
const QString ImportMessages::ImportedSuccessfully = QStringLiteral("Data imported successfully.");
const QString ImportMessages::NotEnoughMemory =
    QStringLiteral("There is not enough memory to import the file: nothing of it was stored.");
const QString ImportMessages::StagingDatabaseInUse =
    QStringLiteral("Another program is writing into the MORVIK Solvan database: the file was not imported. Import it "
                   "again when that program has let the database go.");
const QString ImportMessages::WaitingForStagingDatabase =
    QStringLiteral("Waiting for another program writing into the MORVIK Solvan database to let it go ...");
const QString ImportMessages::StagingDatabaseHeld =
    QStringLiteral("The MORVIK Solvan database is held by another program that is reading it: the import file %1 "
                   "was not stored. Import it again when that program has let the database go.");
const QString ImportMessages::WaitingForReader =
    QStringLiteral("Waiting for another program reading the MORVIK Solvan database to let it go ...");
const QString ImportMessages::FileChangedWhileRead =
    QStringLiteral("The import file %1 changed while it was imported (its size, or the time it was written or "
                   "changed, is not what it was when its reading began): nothing of it was stored.");

}  // namespace engine
