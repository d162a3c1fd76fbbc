#include "engine/dialogs/RunDialogControls.h"

#include "framework/editors/ItemKey.h"
#include "platform/system/FreeMemory.h"
#include "platform/ui/UiService.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeWidget>

namespace engine {

namespace {

// The list's items, from the first to the last.
template <typename Visit>
void ForEachItem(QTreeWidget& list, Visit&& visit)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        visit(*list.topLevelItem(i));
}

}  // namespace

const QString RunDialogControls::StopWaitingText = QStringLiteral("Stop waiting");
const QString RunDialogControls::WaitLeftText =
    QStringLiteral("It waits at most %1; Stop waiting ends the run without it.");
const QString RunDialogControls::WaitLeftSeconds = QStringLiteral("%1 more seconds");
const QString RunDialogControls::WaitLeftOneSecond = QStringLiteral("1 more second");

QString RunDialogControls::WaitLeft(qint64 seconds)
{
    return WaitLeftText.arg(seconds == 1 ? WaitLeftOneSecond : WaitLeftSeconds.arg(seconds));
}

RunDialogControls::RunDialogControls(QTreeWidget& list, QPushButton& start, QLabel& action, QProgressBar& bar,
                                     QLabel& processAction, QPushButton& stop)
    : m_list(list), m_start(start), m_action(action), m_bar(bar), m_processAction(processAction), m_stop(stop)
{
    m_stop.setText(StopWaitingText);
    m_stop.hide();
}

QString RunDialogControls::TickedIds() const
{
    QStringList ids;
    ForEachItem(m_list, [&](const QTreeWidgetItem& item) {
        if (item.checkState(0) == Qt::Checked)
            ids << framework::ItemRecordKey(item);
    });
    return ids.join(QStringLiteral(", "));
}

void RunDialogControls::ClearTicks()
{
    ForEachItem(m_list, [](QTreeWidgetItem& item) {
        if (item.checkState(0) != Qt::Checked)
            return;
        item.setCheckState(0, Qt::Unchecked);
        // Black is the list's own text colour; taken from the list, it still greys while the
        // list is closed to input.
        item.setData(0, Qt::ForegroundRole, QVariant());
    });
    if (m_list.topLevelItemCount() > 0)
        m_list.setFocus();
}

void RunDialogControls::RunUnderWay(const std::function<void()>& run)
{
    const ui::WaitCursor hourglass;
    // While the run holds the command the window still repaints, so the list and the button
    // are closed to input until it returns.
    m_running = true;
    m_list.setEnabled(false);
    m_start.setEnabled(false);
    m_action.show();
    m_bar.show();
    m_processAction.show();
    const auto restore = qScopeGuard([this] {
        m_action.hide();
        m_bar.hide();
        m_processAction.hide();
        m_stop.hide();
        m_list.setEnabled(true);
        m_start.setEnabled(true);
        m_running = false;
        // A large run frees hundreds of megabytes in small blocks, which the C library would
        // otherwise keep for the program while the dialog sits idle.
        sys::ReturnFreeMemory();
    });
    m_sinceRepaint.invalidate();
    run();
}

void RunDialogControls::StartProgress(int maximum)
{
    m_bar.setRange(0, maximum);
    m_bar.setValue(0);
}

void RunDialogControls::StepProgress(int value)
{
    const int next = m_bar.value() + value;
    if (next >= m_bar.maximum())
        m_bar.setMaximum(next + 1);
    m_bar.setValue(next);
    KeepResponsive();
}

void RunDialogControls::ShowAction(const QString& text)
{
    m_action.setText(text);
    m_action.repaint();
    KeepResponsive();
}

void RunDialogControls::ShowProcessAction(const QString& text)
{
    m_processText = text;
    m_processAction.setText(text);
    m_processAction.repaint();
    KeepResponsive();
}

void RunDialogControls::ShowWaiting(std::optional<std::chrono::milliseconds> left)
{
    if (!left) {
        if (m_stop.isVisible())
            m_stop.hide();
        if (m_processAction.text() != m_processText)
            m_processAction.setText(m_processText);
        return;
    }
    if (!m_stop.isVisible()) {
        m_stop.setEnabled(true);
        m_stop.show();
    }
    // Whole seconds, rounded up: a wait of less than a second left still says one.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(*left).count();
    const QString text = m_processText + QLatin1Char('\n') + WaitLeft(seconds);
    if (m_processAction.text() != text)
        m_processAction.setText(text);
}

void RunDialogControls::WaitingStopped()
{
    m_stop.setEnabled(false);
}

void RunDialogControls::KeepResponsive()
{
    if (m_sinceRepaint.isValid() && m_sinceRepaint.elapsed() < m_repaintInterval.count())
        return;
    ui::UiService::current().processEvents();
    m_sinceRepaint.start();
}

}  // namespace engine
