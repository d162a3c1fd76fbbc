#pragma once

#include <QElapsedTimer>
#include <QString>
#include <chrono>
#include <functional>
#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace engine {

// What the import and export run dialogs do alike with their controls: the ids of the ticked
// files, the controls of a run under way (the step labels and the bar shown, the list and the
// button closed to input), the step texts, the wait for another program's hold on the staging
// database (how long it may still last, and the button that stops it), and the repaints that let
// the window live while the run holds the command.
class RunDialogControls {
public:
    RunDialogControls(QTreeWidget& list, QPushButton& start, QLabel& action, QProgressBar& bar, QLabel& processAction,
                      QPushButton& stop);

    // The stop button's text, and the line the step within a file takes while the run waits
    // (%1 the whole seconds it may still wait, in WaitLeftSeconds or WaitLeftOneSecond).
    static const QString StopWaitingText;
    static const QString WaitLeftText;
    static const QString WaitLeftSeconds;
    static const QString WaitLeftOneSecond;
    // The line told while the run may still wait that many whole seconds.
    static QString WaitLeft(qint64 seconds);

    // The record keys of the ticked items, in list order, joined by ", ".
    QString TickedIds() const;
    // Unticks every ticked item, gives it the list's own text colour back and, when the list
    // has items, the focus to the list.
    void ClearTicks();

    // Runs the run with its controls under way, and restores them on every way out; then the
    // memory the run freed goes back to the system.
    void RunUnderWay(const std::function<void()>& run);
    bool IsRunning() const { return m_running; }

    // Starts the run's bar empty, with the maximum the run asks for.
    void StartProgress(int maximum);
    // Moves the bar on by value. A run's steps may outnumber the maximum it asks for: the bar
    // then widens instead of standing still, and stays one step short of full until the run ends.
    void StepProgress(int value);

    void ShowAction(const QString& text);
    void ShowProcessAction(const QString& text);
    // While the run waits (left is what it may still wait), the step within the file tells how
    // long it may still wait and the stop button is offered; otherwise neither.
    void ShowWaiting(std::optional<std::chrono::milliseconds> left);
    // The stop button was pressed: it is closed to input until the run waits again.
    void WaitingStopped();
    // Lets the window repaint, at most once every repaint interval so a long run is not slowed
    // by it. The first call of a run always repaints.
    void KeepResponsive();

    // How long a run may hold the window without letting it repaint: a tenth of a second unless
    // set; zero repaints at every call of KeepResponsive.
    static constexpr std::chrono::milliseconds DefaultRepaintInterval{100};
    void SetRepaintInterval(std::chrono::milliseconds interval) { m_repaintInterval = interval; }

private:
    QTreeWidget& m_list;
    QPushButton& m_start;
    QLabel& m_action;
    QProgressBar& m_bar;
    QLabel& m_processAction;
    QPushButton& m_stop;
    QString m_processText;
    bool m_running = false;
    std::chrono::milliseconds m_repaintInterval = DefaultRepaintInterval;
    QElapsedTimer m_sinceRepaint;
};

}  // namespace engine
