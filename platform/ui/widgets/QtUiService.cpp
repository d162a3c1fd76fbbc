#include "platform/ui/widgets/QtUiService.h"

#include "platform/ui/widgets/FileChooser.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon iconOf(int style)
{
    switch (style & MsgBox::IconMask) {
    case MsgBox::Critical: return QMessageBox::Critical;
    case MsgBox::Question: return QMessageBox::Question;
    case MsgBox::Exclamation: return QMessageBox::Warning;
    case MsgBox::Information: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButton buttonOf(MsgBoxResult result)
{
    switch (result) {
    case MsgBoxResult::OK: return QMessageBox::Ok;
    case MsgBoxResult::Cancel: return QMessageBox::Cancel;
    case MsgBoxResult::Abort: return QMessageBox::Abort;
    case MsgBoxResult::Retry: return QMessageBox::Retry;
    case MsgBoxResult::Ignore: return QMessageBox::Ignore;
    case MsgBoxResult::Yes: return QMessageBox::Yes;
    case MsgBoxResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

MsgBoxResult resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Cancel: return MsgBoxResult::Cancel;
    case QMessageBox::Abort: return MsgBoxResult::Abort;
    case QMessageBox::Retry: return MsgBoxResult::Retry;
    case QMessageBox::Ignore: return MsgBoxResult::Ignore;
    case QMessageBox::Yes: return MsgBoxResult::Yes;
    case QMessageBox::No: return MsgBoxResult::No;
    default: return MsgBoxResult::OK;
    }
}

}  // namespace

MsgBoxResult QtUiService::msgBox(const QString& prompt, int style, const QString& title)
{
    QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
    bool cancels = false;
    for (const std::optional<MsgBoxResult>& button : buttonsOf(style)) {
        if (!button)
            continue;
        box.addButton(buttonOf(*button));
        cancels = cancels || *button == MsgBoxResult::Cancel;
    }
    box.setDefaultButton(buttonOf(defaultAnswer(style)));
    // Esc or the close box answer Cancel (or No when there is no Cancel), as the platform does.
    if (cancels)
        box.setEscapeButton(QMessageBox::Cancel);
    const int pressed = box.exec();
    return resultOf(static_cast<QMessageBox::StandardButton>(pressed));
}

int QtUiService::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

QString QtUiService::getOpenFileName(const FileDialogRequest& request)
{
    return FileChooser(request, QFileDialog::AcceptOpen).Choose();
}

QString QtUiService::getSaveFileName(const FileDialogRequest& request)
{
    return FileChooser(request, QFileDialog::AcceptSave).Choose();
}

void QtUiService::setWaitCursor(bool on)
{
    if (on == m_wait)
        return;
    m_wait = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool QtUiService::isWaitCursor() const
{
    return m_wait;
}

void QtUiService::processEvents()
{
    QCoreApplication::processEvents();
}

}  // namespace ui
