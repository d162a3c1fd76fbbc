#pragma once

#include "platform/ui/UiService.h"

namespace ui {

// The real service: Qt message boxes, dialogs and cursors. A program with windows installs it
// when it starts (InstalledUiService).
class QtUiService : public UiService {
public:
    MsgBoxResult msgBox(const QString& prompt, int style, const QString& title) override;
    int execDialog(QDialog& dialog) override;
    QString getOpenFileName(const FileDialogRequest& request) override;
    QString getSaveFileName(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override;
    bool isWaitCursor() const override;
    void processEvents() override;

private:
    bool m_wait = false;
};

}  // namespace ui
