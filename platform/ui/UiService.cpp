#include "platform/ui/UiService.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace ui {

namespace {
UiService*& installed()
{
    static UiService* service = nullptr;
    return service;
}

QtUiService& realService()
{
    static QtUiService service;
    return service;
}

struct ButtonSet {
    QMessageBox::StandardButton first;
    QMessageBox::StandardButton second;
    QMessageBox::StandardButton third;
};

ButtonSet buttonsOf(int style)
{
    switch (style & MsgBox::ButtonsMask) {
    case MsgBox::OKCancel: return {QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::NoButton};
    case MsgBox::AbortRetryIgnore: return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case MsgBox::YesNoCancel: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case MsgBox::YesNo: return {QMessageBox::Yes, QMessageBox::No, QMessageBox::NoButton};
    case MsgBox::RetryCancel: return {QMessageBox::Retry, QMessageBox::Cancel, QMessageBox::NoButton};
    default: return {QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::NoButton};
    }
}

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

QMessageBox::StandardButton defaultButtonOf(int style)
{
    const ButtonSet set = buttonsOf(style);
    const int chosen = style & MsgBox::DefaultMask;
    if (chosen == MsgBox::DefaultButton3 && set.third != QMessageBox::NoButton)
        return set.third;
    if (chosen == MsgBox::DefaultButton2 && set.second != QMessageBox::NoButton)
        return set.second;
    return set.first;
}
}  // namespace

MsgBoxResult defaultAnswer(int style)
{
    return resultOf(defaultButtonOf(style));
}

UiService& UiService::current()
{
    UiService* service = installed();
    return service ? *service : realService();
}

UiService* UiService::install(UiService* service)
{
    UiService* previous = installed();
    installed() = service;
    return previous;
}

MsgBoxResult QtUiService::msgBox(const QString& prompt, int style, const QString& title)
{
    const ButtonSet set = buttonsOf(style);
    QMessageBox box(iconOf(style), title, prompt, QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto button : {set.first, set.second, set.third}) {
        if (button != QMessageBox::NoButton)
            box.addButton(button);
    }
    box.setDefaultButton(defaultButtonOf(style));
    // Esc or the close box answer Cancel (or No when there is no Cancel), as the platform does.
    if (set.second == QMessageBox::Cancel || set.third == QMessageBox::Cancel)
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
    return QFileDialog::getOpenFileName(request.parent, request.caption, request.directory, request.filter);
}

QString QtUiService::getSaveFileName(const FileDialogRequest& request)
{
    const QFileDialog::Options options =
        request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::Options(QFileDialog::DontConfirmOverwrite);
    return QFileDialog::getSaveFileName(request.parent, request.caption, request.directory, request.filter, nullptr,
                                        options);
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

WaitCursor::WaitCursor(bool wait) : m_wasWaiting(UiService::current().isWaitCursor())
{
    UiService::current().setWaitCursor(wait);
}

WaitCursor::~WaitCursor()
{
    UiService::current().setWaitCursor(m_wasWaiting);
}

}  // namespace ui
