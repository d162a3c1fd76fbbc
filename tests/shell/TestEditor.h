#pragma once

// A small editor form that behaves as the editor contract asks: it sets browse mode when it
// loads, moves between browsing and editing on its commands, and on UnloadForm outside browse
// mode asks the save question (Yes saves, No discards, Cancel stays open).

#include <QStringList>
#include <QWidget>

namespace shelltest {

struct EditorCall {
    QString form;
    QString command;
    bool hourglass;  // the wait cursor was showing during the call
};

std::vector<EditorCall>& editorCalls();

class TestEditor : public QWidget {
    Q_OBJECT
public:
    explicit TestEditor(int records = 1);

    Q_INVOKABLE bool AddNewRecord();
    Q_INVOKABLE bool EditRecord();
    Q_INVOKABLE bool SaveRecord();
    Q_INVOKABLE bool CancelChanges();
    Q_INVOKABLE bool DeleteRecord();
    Q_INVOKABLE bool UnloadForm();

private:
    void record(const char* command);
    int m_records;
};

// The test editor under a form's own class name, for registering by class.
class frmSLinkTable : public TestEditor {
    Q_OBJECT
};

// An editor with a command that holds the program, as a run does: busy until the test says it
// has returned; EndBusy is counted.
class BusyForm : public TestEditor {
    Q_OBJECT
public:
    Q_INVOKABLE bool IsBusy() const { return busy; }
    Q_INVOKABLE void EndBusy() { ++endBusyCalls; }

    bool busy = true;
    int endBusyCalls = 0;
};

// A form that offers none of the commands.
class MuteForm : public QWidget {
    Q_OBJECT
};

// Registers TestEditor under the given form names; unregisters them when it ends.
class RegisteredEditors {
public:
    explicit RegisteredEditors(const QStringList& names);
    ~RegisteredEditors();

private:
    QStringList m_names;
};

}  // namespace shelltest
