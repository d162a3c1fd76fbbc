/*
 * Runs the UI service on Qt. A message box is built from a style word of button, icon and default
 * bits, a modal dialog runs with exec, and the open and save questions go through FileChooser. A
 * flag keeps the wait cursor in step with the application's override cursor. The message box maps
 * the style's buttons, default and escape answer onto Qt standard buttons, and maps the button
 * pressed back to a result.
 */
#include "platform/ui/widgets/QtUiService.h"

#include "platform/ui/widgets/FileChooser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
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

// Each result has its own button; the return after the switch only serves a value outside the
// enum.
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

// Any button not listed here, NoButton included, reads as OK.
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

// A message box that Escape, its close button and a close request answer only when its style has
// an escape answer (escapeAnswer); otherwise it shows no close button and only its buttons answer
// it, where a plain QMessageBox would take Escape for No.
class MessageBox : public QMessageBox {
public:
    MessageBox(int style, const QString& title, const QString& prompt)
        : QMessageBox(iconOf(style), title, prompt, QMessageBox::NoButton, QApplication::activeWindow()),
          m_escapable(escapeAnswer(style).has_value())
    {
        // Empty entries from buttonsOf add no button.
        for (const std::optional<MsgBoxResult>& button : buttonsOf(style))
            if (button)
                addButton(buttonOf(*button));
        setDefaultButton(buttonOf(defaultAnswer(style)));
        // Without an escape answer, the close button is taken off the title bar;
        // CustomizeWindowHint is needed for the hints left to take effect.
        if (const std::optional<MsgBoxResult> escape = escapeAnswer(style))
            setEscapeButton(buttonOf(*escape));
        else
            setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
                           & ~Qt::WindowCloseButtonHint);
    }

    // Whatever rejects the box answers as Escape does, or not at all: never with a button the box
    // does not show.
    void reject() override
    {
        // With no escape button set, reject does nothing and the box stays open.
        if (QAbstractButton* const escape = escapeButton())
            escape->click();
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Taking the Cancel key here keeps QMessageBox from closing a box that has no escape
        // answer.
        if (!m_escapable && event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        if (!m_escapable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    const bool m_escapable;
};

}  // namespace

MsgBoxResult QtUiService::msgBox(const QString& prompt, int style, const QString& title)
{
    MessageBox box(style, title, prompt);
    // exec returns the standard button clicked, since every button was added as a standard button.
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
    // The flag guards the override-cursor stack: a repeated call with the same value pushes or
    // pops nothing, so each restore matches exactly one set.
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
