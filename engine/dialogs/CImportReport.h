#pragma once

#include "dataaccess/IcDataAccess.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

class QTreeWidgetItem;

namespace engine {

class frmImportReport;

// The controller of the import report: the logged import runs, read-only. A chosen run shows
// its result and file counts and lists its files; a chosen file shows its result, line counts
// and location and lists its logged lines; a chosen line shows its number and messages. Runs and
// files are read once when the report opens; a file's lines when the file is chosen.
class CImportReport {
public:
    CImportReport() = default;
    // Lets go of the form's events, which its widgets may still raise while they are destroyed.
    ~CImportReport();
    CImportReport(const CImportReport&) = delete;
    CImportReport& operator=(const CImportReport&) = delete;

    // --- the controller interface, in slot order ---
    // Keeps the form and takes its run and file lists and its line list as sources of events.
    void FormObject(frmImportReport* form);
    // Reads the log and shows the newest run, its first file and that file's first line.
    void FormLoad();
    void AddNewRecord() {}
    void EditRecord() {}
    void SaveRecord(bool /*blnLeavingForm*/ = false) {}
    // What the report shows is what was logged when it opened.
    void RefreshData() {}
    // Releases the sets and unloads the form.
    void UnloadForm();
    void DeleteRecord() {}
    void CancelChanges() {}
    // The report holds nothing to save: it may always be left.
    bool CanLeave();

    // The id behind the chosen entry of each list, "none" for a placeholder.
    const QString& CurrentRunId() const { return m_currentRunId; }
    const QString& CurrentFileId() const { return m_currentFileId; }

private:
    void GetViewData();
    void SetMenuState();
    void SetImportRunCombo();
    void SetImportRunFields(bool blnVisible);
    void cboImportRun_Click();
    void ShowImportData();
    static QString GetImportResultDesc(const QString& resultCode, const QString& notes);
    void SetFileCombo();
    void cboFile_Click();
    void SetFileFields(bool blnVisible);
    void ShowFileData();
    static QString GetFileResultDesc(const QString& resultCode, const QString& notes);
    void ShowLines();
    void lvwView_ItemClick(const QTreeWidgetItem* item);

    // The id list entry at a list position (an empty selection reads as position 0).
    static QString IdAt(const QStringList& ids, int listIndex);

    QPointer<frmImportReport> m_form;
    std::vector<QMetaObject::Connection> m_connections;
    dwexado::RecordsetPtr m_runs;
    dwexado::RecordsetPtr m_files;
    dwexado::RecordsetPtr m_lines;
    QStringList m_runIds;
    QStringList m_fileIds;
    QString m_currentRunId;
    QString m_currentFileId;
};

}  // namespace engine
