#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace ui {

// Message box buttons, icon and default button, with the platform's numbers; combine with |.
namespace MsgBox {
inline constexpr int OKOnly = 0;
inline constexpr int OKCancel = 1;
inline constexpr int AbortRetryIgnore = 2;
inline constexpr int YesNoCancel = 3;
inline constexpr int YesNo = 4;
inline constexpr int RetryCancel = 5;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
inline constexpr int DefaultButton1 = 0;
inline constexpr int DefaultButton2 = 256;
inline constexpr int DefaultButton3 = 512;
inline constexpr int ButtonsMask = 0x0F;
inline constexpr int IconMask = 0xF0;
inline constexpr int DefaultMask = 0xF00;
}  // namespace MsgBox

// The answer of a message box, with the platform's numbers.
enum class MsgBoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct FileDialogRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString directory;
    QString filter;  // Qt form: "Text files (*.txt);;All files (*)"
    // A save dialog asks before an existing file is chosen; off where the name only records
    // where a file is (an import file picked by name).
    bool confirmOverwrite = true;
};

// The one seam through which the program and its libraries talk to the user: message boxes,
// modal dialogs, file dialogs, the wait cursor and the pending-event run. The program installs
// the real one (platform/ui/widgets/QtUiService.h); tests install a scripted responder. This
// interface needs Qt Core alone, so code that reaches the user through it links no widgets.
class UiService {
public:
    virtual ~UiService() = default;

    virtual MsgBoxResult msgBox(const QString& prompt, int style, const QString& title) = 0;
    // Runs a dialog modally and returns its result code (QDialog::Accepted / Rejected).
    virtual int execDialog(QDialog& dialog) = 0;
    // An empty text means the user cancelled.
    virtual QString getOpenFileName(const FileDialogRequest& request) = 0;
    virtual QString getSaveFileName(const FileDialogRequest& request) = 0;
    virtual void setWaitCursor(bool on) = 0;
    virtual bool isWaitCursor() const = 0;
    virtual void processEvents() = 0;

    // The service in force: the one installed, or else a HeadlessUiService.
    static UiService& current();
    // Installs a service and returns the one it replaced; nullptr restores the headless one.
    static UiService* install(UiService* service);
};

// The service of a program that shows no window (an engine alone, a child process of the tests):
// every message box gets its default button and is written to the log, a modal dialog is
// rejected, a file dialog cancelled, and the wait cursor is only remembered. A program with
// windows installs the real one (QtUiService) when it starts.
class HeadlessUiService : public UiService {
public:
    MsgBoxResult msgBox(const QString& prompt, int style, const QString& title) override;
    int execDialog(QDialog& dialog) override;
    QString getOpenFileName(const FileDialogRequest& request) override;
    QString getSaveFileName(const FileDialogRequest& request) override;
    void setWaitCursor(bool on) override { m_wait = on; }
    bool isWaitCursor() const override { return m_wait; }
    void processEvents() override;

private:
    bool m_wait = false;
};

// Installs a service for its lifetime and then restores the one it replaced.
class InstalledUiService {
public:
    explicit InstalledUiService(UiService& service) : m_previous(UiService::install(&service)) {}
    ~InstalledUiService() { UiService::install(m_previous); }
    InstalledUiService(const InstalledUiService&) = delete;
    InstalledUiService& operator=(const InstalledUiService&) = delete;

private:
    UiService* m_previous;
};

// The buttons a box style shows, in their order; a style of fewer than three leaves the rest
// empty.
std::array<std::optional<MsgBoxResult>, 3> buttonsOf(int style);
// The default answer of a box style: the button that its default-button bits choose.
MsgBoxResult defaultAnswer(int style);
// The answer Escape or the box's close button gives: Cancel when the box shows it, OK when OK is
// its only button. A box with neither (Yes and No, Abort, Retry and Ignore) has no close button
// and ignores Escape, so only a button the user chose answers it.
std::optional<MsgBoxResult> escapeAnswer(int style);

// Shows the hourglass for its lifetime and restores the cursor it found; the one way the
// program turns the hourglass on and off.
class WaitCursor {
public:
    WaitCursor() : WaitCursor(true) {}
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

protected:
    explicit WaitCursor(bool wait);

private:
    bool m_wasWaiting;
};

// Shows the default pointer for its lifetime, for a message or report shown while the
// hourglass is up, and then restores the hourglass.
class DefaultCursor : private WaitCursor {
public:
    DefaultCursor() : WaitCursor(false) {}
};

}  // namespace ui
