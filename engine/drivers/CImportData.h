#pragma once

#include "dataaccess/IcDataAccess.h"
#include "engine/import/CImportHelper.h"
#include "framework/values/ImportStatus.h"

#include "engine/drivers/RunDriver.h"
#include <QString>
#include <chrono>
#include <memory>

// The rows of the current import file that the import driver sets before each file: its
// import actions row and its import rules row (empty when it has none).
extern QString gstrDtRecId;
extern QString gstrDlImportId;

namespace engine {

class CIBatchCreator;

// Runs one import: opens the run's log batch, reads the import file definitions, their import
// actions, import rules and record-selection criteria once, and hands every selected, complete
// file with import actions, in the order of its staging table, to a new CImportHelper after
// publishing the file's settings in the run globals. The run stops at the first file whose
// import fails. Progress and status texts go to the caller through the signals; the batch is
// ended with a closing message and the run's status, also when an error cut the run short.
class CImportData : public RunDriver {
    Q_OBJECT

public:
    static const QString FileListNotValid;
    static const QString FileTableListNotValid;
    static const QString RecordSelectionNotValid;
    static const QString FilesCannotBeProcessed;
    static const QString FilesCompleted;

    explicit CImportData(QObject* parent = nullptr);
    ~CImportData() override;

    // Success before a run and after one that completed; Failed after one that failed.
    framework::ImportStatus ImportStatusResult() const { return m_status; }
    // Why the run failed; empty before a run.
    const QString& ErrorMessage() const override { return m_errorMessage; }
    // True when every file the last run imported ended with status Success: none of its lines
    // failed. A run that completed can still have failed lines in its files.
    bool EveryFileSucceeded() const override { return m_everyFileSucceeded; }
    // Runs the import of the selection: "ALL" in any letter case, one file id, or ids separated
    // by commas. True when the run completed. gobjCodeHelper and gobjCodeTranslator must exist.
    bool ImportData(const QString& selection);
    // The run a run dialog starts: once another import's hold on the staging database has ended
    // (waiting at most the set wait), the code objects are read anew and ImportData runs.
    bool RunFiles(const QString& selection) override;

    // The conditions that pick the configured import files out of the file definitions: those
    // with a staging table and a location whose direction is import.
    static QString ImportFileConditions();

private:
    // ImportData within the run's wait as it stands.
    bool ImportWithinWait(const QString& selection);
    bool Run(const QString& selection);
    bool Fail(const QString& message);
    // Ends a run stopped by another import's hold on the staging database before any row of it
    // was stored: nothing of its log can be written while that import holds the database, so
    // the run ends as one that could not begin, without a log, its user told why.
    bool EndUnlogged(const QString& message);
    bool GetImportFileList();
    bool GetImportFileTables();
    bool GetImportRecSelectList();
    bool ImportFiles();
    bool ImportFile(bool& fileUnderWay);
    bool CanImportFile() const;
    bool FileHasTableSettings(const QString& fileId);
    void SetDLinkTable();
    void SetImportTable();
    QString GetImportReadFilter();
    // Ends the run's log with its closing message and status; false, with the reason added to
    // the error message, when the log could not be written.
    bool EndImport(const QString& message, framework::ImportStatus status);

    framework::ImportStatus m_status = framework::ImportStatus::Success;
    QString m_errorMessage;
    bool m_everyFileSucceeded = true;
    // Why a file stopped when memory ran out or another import held the staging database too
    // long; empty otherwise.
    QString m_stopReason;
    std::shared_ptr<CIBatchCreator> m_batchCreator;
    dwexado::RecordsetPtr m_fileList;
    dwexado::RecordsetPtr m_fileTables;
    dwexado::RecordsetPtr m_importRules;
    dwexado::RecordsetPtr m_recordSelection;
};

}  // namespace engine
