#pragma once

#include "engine/run/StagingTransaction.h"
#include "engine/run/StagingWait.h"

#include <QObject>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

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
    // How long a run waits at most, in all, for whatever holds the staging database: another
    // writer, or another program's read that keeps a commit from landing.
    void SetStagingWait(std::chrono::milliseconds wait) { m_stagingWait = wait; }
    // Ends the waiting of the run under way: the wait under way ends at its next try, and the
    // run ends as it does when its wait runs out.
    void StopWaiting() { m_runWait.Stop(); }
    // What is left of the run's wait while the run waits for whatever holds the staging
    // database; none while it does not wait.
    std::optional<std::chrono::milliseconds> WaitingLeft() const
    {
        return m_runWait.IsWaiting() ? std::optional(m_runWait.Left()) : std::nullopt;
    }

signals:
    void CurrentAction(const QString& strActionDesc);
    void SetProgressBarMax(int intFileNumber);
    void SetProgressBarCurrent(int value);
    void CurrentProcessAction(const QString& strProcessActionDesc);
    // Passed on from the file under way: the lines or rows it has taken so far, every so many.
    void ItemsProcessed(int count);

protected:
    // Begins the run's one wait, from which every wait of the run is taken.
    void BeginRunWait() { m_runWait = StagingWait(m_stagingWait); }
    // What is left of the wait of the run under way.
    const StagingWait& RunWait() const { return m_runWait; }
    // Begins the run's wait and waits within it while another writer holds the staging database
    // whole, so that even its reads would wait, telling waiting once, then the progress as it
    // waits. False when the database was still held when the wait ran out.
    bool WaitForStagingDatabase(const QString& waiting);
    // Runs run under the error trap as procedure of className: its result, or false when an error
    // cut it short, after endBrokenOff has ended what the run had begun.
    bool RunReported(const QString& procedure, const QString& className, const std::function<bool()>& run,
                     const std::function<void()>& endBrokenOff);
    // What every run does once its file list is read: the progress sized for the list, the
    // settings step told by settingsAction, and the code helper asked for the setup code. Nothing
    // when the run goes on, else why it cannot; raises "Object variable or With block variable
    // not set" when no code helper was created.
    std::optional<QString> BeginFiles(std::int64_t files, const QString& settingsAction, const QString& className);

    // The loop of a run over its file list: each file, in the list's order, that the run's
    // selection names and canRun accepts is handed to runFile, which sets fileUnderWay while its
    // file is under way and gives whether the file succeeded; the loop ends at the first that did
    // not. A file an error broke off is handed to brokenOff, under the error trap. True when some
    // file ran and none failed or was broken off. procedure and className name the loop to the
    // error trap.
    bool RunEachFile(adodb::Recordset& files, const QString& procedure, const QString& className,
                     const std::function<bool()>& canRun, const std::function<bool(bool& fileUnderWay)>& runFile,
                     const std::function<void()>& brokenOff);

private:
    std::chrono::milliseconds m_stagingWait = StagingTransaction::DefaultWait;
    StagingWait m_runWait{m_stagingWait};
};

}  // namespace engine
