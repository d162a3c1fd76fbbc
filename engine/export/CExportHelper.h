#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/run/FileDefinitions.h"
#include "engine/run/StagingTransaction.h"
#include "engine/run/StagingWait.h"
#include "framework/values/ImportStatus.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

namespace adodb {
class Field;
class Recordset;
}  // namespace adodb

namespace dwexado {
class ScopedConnection;
}  // namespace dwexado

namespace engine {

class CFileWriter;
class CIBatch;
class CIBatchCreator;
class CIFile;

// Exports one export file definition: reads the definition's elements, then the staging
// table's columns they name, and has the flat-file writer turn every row into a line. The
// table and its columns are looked up in the staging catalog before they are put into SQL, and
// the rows are read forward only, one at a time, so memory does not grow with the table. The
// file's run record is opened at the start and ended with a message and a status once the
// flat file has been completed or dropped. A completed file takes the place of the earlier one
// only once its run record has committed, within the run's wait: a file whose record another
// program (a writer, or a reader) keeps from being written leaves the earlier file as it was.
// One object serves one file.
class CExportHelper : public QObject {
    Q_OBJECT

public:
    // The texts with which a file ends.
    static const QString ElementListNotValid;
    static const QString FieldListNotValid;
    static const QString DataTableEmpty;
    static const QString DataCannotBeExported;
    static const QString ExportedSuccessfully;
    // The file's end when another program held the staging database for longer than the run's
    // wait (%1 the file's path).
    static const QString StagingDatabaseHeld;
    // Told while the export waits for another program's hold on the staging database.
    static const QString WaitingForStagingDatabase;
    // How many rows go between two RowsExported signals.
    static constexpr int RowsPerSignal = 1000;

    // stagingWait: the run's wait, within which the file waits for whatever holds the staging
    // database.
    explicit CExportHelper(StagingWait stagingWait, QObject* parent = nullptr);
    ~CExportHelper() override;

    // The run's batch creator, set before ProcessExportFile.
    void SetIBatchCreator(std::shared_ptr<CIBatchCreator> value) { m_batchCreator = std::move(value); }
    // The text of the last failure this object found itself; the writer's are not kept here.
    const QString& ErrorMessage() const { return m_errorMessage; }
    // Whether another program's hold on the staging database kept the file from its place.
    bool StagingDatabaseWasHeld() const { return m_held; }

    // Exports the file definition rsExportFile stands on (a row of the export run's file list).
    // True when the file was completed with at least one row in it.
    bool ProcessExportFile(adodb::Recordset& rsExportFile);

    // The staging columns an element list names, joined by "," with every blank and single
    // quote removed; leaves the list at its end.
    static QString GetFieldList(const dwexado::RecordsetPtr& elementList);

signals:
    // One progress step; always 1.
    void SetProgressBarCurrent(int value);
    // The text of the current step.
    void CurrentProcessAction(const QString& text);
    // The number of rows written so far, raised every RowsPerSignal rows, so a caller can keep
    // its window alive through a large table; no step, no text.
    void RowsExported(int rows);

private:
    bool Run(adodb::Recordset& rsExportFile);
    void RaiseStep(const QString& text);
    bool Fail(const QString& message, bool recorded = true);
    void ReadFileSettings(adodb::Recordset& rsExportFile);
    bool GetElementList();
    bool GetExportData(const QString& fieldList);
    bool ExportTableData();
    void CloseExportData();
    // Ends the file's record with the message and status; ending writes it (the batch's
    // EndBatchFile unless given).
    void EndFileExport(const QString& message, framework::ImportStatus status,
                       const std::function<void(CIBatch&)>& ending = {});
    // Commits the file's record and then puts the completed file in place of the earlier one;
    // false, the earlier file left as it was, when the record could not be committed.
    bool PlaceExportFile();
    // Ends a file whose record another program kept from being written: the file is dropped
    // and its record kept to be written with the run's.
    bool KeepHeldFile();

    std::shared_ptr<CIBatchCreator> m_batchCreator;
    std::shared_ptr<CIFile> m_file;
    QString m_errorMessage;
    StagingWait m_stagingWait;
    bool m_held = false;

    FileDefinitions::FileSettings m_settings;
    bool m_header = false;

    dwexado::RecordsetPtr m_elementList;
    std::unique_ptr<dwexado::ScopedConnection> m_connection;
    dwexado::RecordsetPtr m_exportData;
    std::unique_ptr<CFileWriter> m_writer;
};

}  // namespace engine
