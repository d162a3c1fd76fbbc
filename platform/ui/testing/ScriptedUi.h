#pragma once

#include "platform/ui/UiService.h"

#include <QDialog>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace ui {

// What a message box showed, as the scripted responder saw it.
struct RecordedBox {
    QString prompt;
    QString title;
    int buttons = 0;  // style & MsgBox::ButtonsMask
    int icon = 0;     // style & MsgBox::IconMask
    int defaultButton = 0;  // style & MsgBox::DefaultMask
    MsgBoxResult answer = MsgBoxResult::OK;
};

// The test seam: answers message boxes from a queue and records each one; runs modal dialogs
// through queued handlers that work the dialog's widgets and return its result; answers file
// dialogs from a queue. Installed for its lifetime. A message box with no answer queued gets
// its default button; a dialog with no handler queued is rejected and counted; a file dialog
// with no name queued is cancelled. Escape queued for a box answers it as the real box does
// (escapeAnswer); a box that ignores Escape takes the next answer queued instead.
class ScriptedUi : public UiService {
public:
    using DialogHandler = std::function<int(QDialog&)>;

    ScriptedUi();
    ~ScriptedUi() override;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;

    void queueAnswer(MsgBoxResult answer) { m_answers.push_back(answer); }
    // The user presses Escape (or the close button) on the next box.
    void queueEscape() { m_answers.push_back(std::nullopt); }
    void queueDialog(DialogHandler handler) { m_dialogs.push_back(std::move(handler)); }
    void queueFileName(const QString& path) { m_fileNames.push_back(path); }

    const std::vector<RecordedBox>& boxes() const { return m_boxes; }
    const std::vector<QString>& dialogTitles() const { return m_dialogTitles; }
    const std::vector<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    // Escapes queued that a box ignored, having no escape answer.
    int ignoredEscapes() const { return m_ignoredEscapes; }
    int pendingDialogs() const { return static_cast<int>(m_dialogs.size()); }
    int processEventsCalls() const { return m_processEvents; }
    // Dialogs that were shown with no handler queued (answered Rejected).
    int unexpectedDialogs() const { return m_unexpectedDialogs; }
    void clear();

    MsgBoxResult msgBox(const QString& prompt, int style, const QString& title) override;
    int execDialog(QDialog& dialog) override;
    QString getOpenFileName(const FileDialogRequest& request) override;
    QString getSaveFileName(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override { m_wait = on; }
    bool isWaitCursor() const override { return m_wait; }
    void processEvents() override;

private:
    QString nextFileName(const FileDialogRequest& request);

    UiService* m_previous = nullptr;
    // An empty entry is Escape.
    std::deque<std::optional<MsgBoxResult>> m_answers;
    std::deque<DialogHandler> m_dialogs;
    std::deque<QString> m_fileNames;
    std::vector<RecordedBox> m_boxes;
    std::vector<QString> m_dialogTitles;
    std::vector<FileDialogRequest> m_fileRequests;
    int m_processEvents = 0;
    int m_unexpectedDialogs = 0;
    int m_ignoredEscapes = 0;
    bool m_wait = false;
};

}  // namespace ui
