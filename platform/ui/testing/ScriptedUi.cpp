/*
 * Answers the UI service's questions from queues a test fills, and records every box, dialog title
 * and file request so the test can check them afterwards. The constructor installs the object as
 * the current service and the destructor puts back the service it replaced, so instances must end
 * in the reverse order of their creation.
 */
#include "platform/ui/testing/ScriptedUi.h"

#include <QCoreApplication>

namespace ui {

ScriptedUi::ScriptedUi() : m_previous(UiService::install(this)) {}

ScriptedUi::~ScriptedUi()
{
    UiService::install(m_previous);
}

void ScriptedUi::clear()
{
    m_answers.clear();
    m_dialogs.clear();
    m_fileNames.clear();
    m_boxes.clear();
    m_dialogTitles.clear();
    m_fileRequests.clear();
    // The counters are reset too, but the wait-cursor flag and the installed service are left as
    // they are.
    m_processEvents = 0;
    m_unexpectedDialogs = 0;
    m_ignoredEscapes = 0;
}

MsgBoxResult ScriptedUi::msgBox(const QString& prompt, int style, const QString& title)
{
    std::optional<MsgBoxResult> answer;
    // Escape entries that this box's style cannot take are used up and counted, so with the queue
    // [Escape, Yes] a box with no escape answer gets Yes.
    while (!answer && !m_answers.empty()) {
        const std::optional<MsgBoxResult> queued = m_answers.front();
        m_answers.pop_front();
        answer = queued ? queued : escapeAnswer(style);
        if (!answer)
            ++m_ignoredEscapes;
    }
    if (!answer)
        answer = defaultAnswer(style);
    m_boxes.push_back(RecordedBox{prompt, title, style & MsgBox::ButtonsMask, style & MsgBox::IconMask,
                                  style & MsgBox::DefaultMask, *answer});
    return *answer;
}

int ScriptedUi::execDialog(QDialog& dialog)
{
    m_dialogTitles.push_back(dialog.windowTitle());
    if (m_dialogs.empty()) {
        ++m_unexpectedDialogs;
        return QDialog::Rejected;
    }
    const DialogHandler handler = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    // The handler runs only after the dialog is shown and pending events are processed, so it
    // works widgets that are laid out as a user would see them.
    dialog.show();
    QCoreApplication::processEvents();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

QString ScriptedUi::nextFileName(const FileDialogRequest& request)
{
    m_fileRequests.push_back(request);
    if (m_fileNames.empty())
        return {};
    QString name = m_fileNames.front();
    m_fileNames.pop_front();
    return name;
}

QString ScriptedUi::getOpenFileName(const FileDialogRequest& request)
{
    return nextFileName(request);
}

QString ScriptedUi::getSaveFileName(const FileDialogRequest& request)
{
    return nextFileName(request);
}

void ScriptedUi::processEvents()
{
    ++m_processEvents;
    QCoreApplication::processEvents();
}

}  // namespace ui
