/*
 * Defines the fixed texts that end a file's import, mark its steps or refuse a line, and builds
 * the ones that carry a caller's value: a table, a path, a count, a filter or a reason. Each
 * builder joins fixed wording with the value it is given. Multi-line texts put kLineEnd between
 * their lines. The texts with %1 are left unfilled here.
 */
#include "engine/import/ImportMessages.h"

#include "engine/reader/CFileReader.h"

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
// No %1 here, unlike StagingDatabaseHeld: this end names no file.
const QString ImportMessages::StagingDatabaseInUse =
    QStringLiteral("Another program is writing into the MORVIK Solvan database: the file was not imported. Import it "
                   "again when that program has let the database go.");
const QString ImportMessages::WaitingForStagingDatabase =
    QStringLiteral("Waiting for another program writing into the MORVIK Solvan database to let it go ...");
// %1 is left for the caller to fill with the file's path through arg.
const QString ImportMessages::StagingDatabaseHeld =
    QStringLiteral("The MORVIK Solvan database is held by another program that is reading it: the import file %1 "
                   "was not stored. Import it again when that program has let the database go.");
const QString ImportMessages::WaitingForReader =
    QStringLiteral("Waiting for another program reading the MORVIK Solvan database to let it go ...");
// %1 is the file's path, filled by the caller. The text names size and write or change time as the
// things compared.
const QString ImportMessages::FileChangedWhileRead =
    QStringLiteral("The import file %1 changed while it was imported (its size, or the time it was written or "
                   "changed, is not what it was when its reading began): nothing of it was stored.");

namespace {

// CR LF between the lines of one message, as FieldCountNotMet, IdAlreadyImported and
// RefusedByTable join them.
const QString kLineEnd = QStringLiteral("\r\n");

}  // namespace

const QString ImportMessages::GettingElementList = QStringLiteral("Getting Import File Element List ...");
const QString ImportMessages::GettingStagingData = QStringLiteral("Getting MORVIK Solvan Data ...");
const QString ImportMessages::SavingStagingData =
    QStringLiteral("Please wait while saving imported MORVIK Solvan data. This may take a while...");

QString ImportMessages::ReadingFile(const QString& location)
{
    return QStringLiteral("Reading import file: ") + location + QStringLiteral(" ...");
}

QString ImportMessages::ImportingInto(const QString& table)
{
    return QStringLiteral("Importing data into MORVIK Solvan table ") + table + QStringLiteral(" ...");
}

QString ImportMessages::WaitedForWriter(double seconds)
{
    // Fixed notation, one decimal and no padding: 2.349 seconds reads "2.3", 12 reads "12.0".
    return QStringLiteral("Another program was writing into the MORVIK Solvan database: this import "
                          "waited %1 seconds for it to let the database go.")
        .arg(seconds, 0, 'f', 1);
}

QString ImportMessages::SettingsNotRead(const QString& description)
{
    return QStringLiteral("Error reading settings for the import file: ") + description + QLatin1Char('.');
}

QString ImportMessages::FileNotRead(const QString& description)
{
    return QStringLiteral("Error reading import file: ") + description + QLatin1Char('.');
}

QString ImportMessages::NotImported(const QString& table)
{
    return QStringLiteral("Error importing data into MORVIK Solvan table ") + table + QLatin1Char('.');
}

QString ImportMessages::FieldCountNotMet(std::size_t required, std::size_t inLine)
{
    // The reader's own mismatch text comes first, then two lines. With required 5 and inLine 3 it
    // ends "...\r\nRequired number of fields is 5.\r\nNumber of fields in the line is 3.".
    return CFileReader::FieldCountMismatch + kLineEnd + QStringLiteral("Required number of fields is ")
           + QString::number(required) + QLatin1Char('.') + kLineEnd + QStringLiteral("Number of fields in the line is ")
           + QString::number(inLine) + QLatin1Char('.');
}

QString ImportMessages::ChangesNotSaved(const QString& table)
{
    // The table name follows in brackets: "... updated. [Table: Orders]" for a table Orders.
    return QStringLiteral("MORVIK Solvan data cannot be updated.") + QStringLiteral(" [Table: ") + table
           + QLatin1Char(']');
}

QString ImportMessages::NewRowsNotSaved(const QString& table)
{
    return QStringLiteral("New records cannot be added into MORVIK Solvan database.") + QStringLiteral(" [Table: ")
           + table + QLatin1Char(']');
}

QString ImportMessages::IdAlreadyImported(const QString& filter)
{
    // The filter is quoted as it is given, then a period, on a line of its own after the
    // repeated-id sentence.
    return QStringLiteral("The record with the same ID was already imported.") + kLineEnd
           + QStringLiteral("The filter criteria was: ") + filter + QLatin1Char('.');
}

const QString ImportMessages::LineNotAdded = QStringLiteral("The line is not valid and cannot be imported into Solvan");
const QString ImportMessages::LineNotUpdated =
    QStringLiteral("The line is not valid and SOLVAN record cannot be updates");

QString ImportMessages::RefusedByTable(const QString& refusal)
{
    // A table's refusal reads as the plain refusal of an added line, LineNotAdded, with the
    // table's own reason on the next line.
    return LineNotAdded + kLineEnd + QStringLiteral("The MORVIK Solvan table refused it: ") + refusal;
}

}  // namespace engine
