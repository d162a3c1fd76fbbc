#pragma once

#include "platform/ui/UiService.h"

#include <QFileDialog>

namespace ui {

// The file dialog behind the open and save questions, opened at a size where the name, size,
// type and date columns of its detail view read whole.
class FileChooser : public QFileDialog {
    Q_OBJECT

public:
    FileChooser(const FileDialogRequest& request, AcceptMode mode);

    // The file chosen, or an empty text when the dialog was cancelled.
    QString Choose();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitColumns();
};

}  // namespace ui
