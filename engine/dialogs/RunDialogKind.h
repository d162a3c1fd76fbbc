#pragma once

#include "engine/drivers/RunDriver.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// One file of a run dialog's list: its definition's id and the texts of the list's columns.
struct RunFileItem {
    QString fileId;
    QStringList texts;
};

// The files a run dialog offers: read once when the dialog opens, listed from what was read.
class RunFileList {
public:
    virtual ~RunFileList() = default;
    // Reads the files and what the list shows of them; raises when they cannot be read.
    virtual void GetViewData() = 0;
    // The files to list, in list order; none before GetViewData or when nothing was read.
    virtual std::vector<RunFileItem> Items() = 0;
};

// The SELECT of the configured files a run dialog lists, in definition order: the files that
// meet the conditions, with the code of their direction.
QString ConfiguredFilesSql(const QString& conditions);

// What tells one run dialog from the other: its texts, the columns of its list, the files it
// lists and the driver a run starts. The dialogs share everything else.
struct RunDialogKind {
    QString formName;      // the form's name, by which the shell knows it
    QString className;     // the controller's class name, as the error trap reports it
    QString runProcedure;  // the run's procedure name, as the error trap reports it

    // The form.
    QString windowTitle;
    QString fontFamily;  // empty: the program's font
    QString listCaption;
    QStringList columns;  // the list's column headers; list mode shows none of them
    QString runCaption;
    QString startText;
    QString actionText;   // the driver's step, above the bar
    QString processText;  // the step within a file, below the bar

    // The controller's messages.
    QString emptyHeading;  // the list's one header when there is nothing to run
    QString noFilesItem;
    QString nothingTicked;
    QString allDone;          // a completed run in which no file had failed lines
    QString someLinesFailed;  // a completed run in which a file had failed lines
    QString failed;           // leads the driver's message after a failed run

    std::function<std::unique_ptr<RunFileList>()> files;
    std::function<std::unique_ptr<RunDriver>()> driver;
};

}  // namespace engine
