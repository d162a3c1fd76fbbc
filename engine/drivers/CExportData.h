#pragma once

#include "dataaccess/IcDataAccess.h"
#include "framework/values/ImportStatus.h"

#include "engine/drivers/RunDriver.h"
#include <QString>
#include <chrono>
#include <memory>

namespace engine {

class CExportHelper;
class CIBatchCreator;

// Runs one export: opens the run's log batch (direction "E"), reads the export file
// definitions that have a staging table and a location, and hands every selected, complete one,
// in the order of its staging table, to a new CExportHelper, recording each file's status. The
// run stops at the first file whose export fails. Progress and status texts go to the caller
// through the signals; the batch is ended with a closing message and the run's status, also
// when an error cut the run short.
class CExportData : public RunDriver {
    Q_OBJECT

public:
    static const QString FileListNotValid;
    static const QString FilesCannotBeProcessed;
    static const QString FilesCompleted;
    // Why a run did not begin: another writer held the staging database whole past the wait.
    static const QString HeldAtStart;

    explicit CExportData(QObject* parent = nullptr);
    ~CExportData() override;

    // Why the run failed; empty before a run and after one that completed.
    const QString& ErrorMessage() const override { return m_errorMessage; }
    // Runs the export of the selection: "ALL" in any letter case, one file id, or ids separated
    // by commas. True when the run completed. gobjCodeHelper and gobjCodeTranslator must exist.
    bool ExportData(const QString& selection);
    // The run a run dialog starts: once another writer's hold on the staging database has ended
    // (waiting within the run's wait), the code objects are read anew and ExportData runs.
    bool RunFiles(const QString& selection) override;

    // The conditions that pick the configured export files out of the file definitions: those
    // with a staging table and a location whose direction is export.
    static QString ExportFileConditions();

private:
    // ExportData within the run's wait as it stands.
    bool ExportWithinWait(const QString& selection);
    bool Run(const QString& selection);
    bool Fail(const QString& message);
    bool GetFileList();
    bool ExportFiles();
    bool ExportFile(bool& fileUnderWay);
    // Ends the run's log with its closing message and status; false, with the reason added to
    // the error message, when the log could not be written.
    bool EndExport(const QString& message, framework::ImportStatus status);

    QString m_errorMessage;
    // Why a file stopped when another program held the staging database too long; empty otherwise.
    QString m_stopReason;
    std::shared_ptr<CIBatchCreator> m_batchCreator;
    std::unique_ptr<CExportHelper> m_exportHelper;
    dwexado::RecordsetPtr m_fileList;
};

}  // namespace engine
