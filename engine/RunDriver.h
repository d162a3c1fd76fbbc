#pragma once

#include <QObject>
#include <QString>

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
};

}  // namespace engine
