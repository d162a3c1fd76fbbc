#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace adodb {
class Recordset;
}

namespace engine {

// What a run dialog sees of the driver it starts: a run over a selection of files, the steps and
// progress the run tells while it goes, and how it ended. The import and the export drivers are
// two kinds of it.
class RunDriver : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Runs the selection: "ALL" in any letter case, one file id, or ids separated by commas.
    // True when the run completed.
    virtual bool RunFiles(const QString& selection) = 0;
    // Why the last run failed.
    virtual const QString& ErrorMessage() const = 0;
    // True when no file of the last run ended with failed lines.
    virtual bool EveryFileSucceeded() const { return true; }

signals:
    void CurrentAction(const QString& strActionDesc);
    void SetProgressBarMax(int intFileNumber);
    void SetProgressBarCurrent(int value);
    void CurrentProcessAction(const QString& strProcessActionDesc);
    // Passed on from the file under way: the lines or rows it has taken so far, every so many.
    void ItemsProcessed(int count);

protected:
    // The loop of a run over its file list: each file, in the list's order, that the run's
    // selection names and canRun accepts is handed to runFile, which sets fileUnderWay while its
    // file is under way and gives whether the file succeeded; the loop ends at the first that did
    // not. A file an error broke off is handed to brokenOff, under the error trap. True when some
    // file ran and none failed or was broken off. procedure and className name the loop to the
    // error trap.
    bool RunEachFile(adodb::Recordset& files, const QString& procedure, const QString& className,
                     const std::function<bool()>& canRun, const std::function<bool(bool& fileUnderWay)>& runFile,
                     const std::function<void()>& brokenOff);
};

}  // namespace engine
