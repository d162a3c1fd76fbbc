/*
 * Keeps the service in force behind one function-local pointer that install swaps and current
 * reads, falling back to a single headless instance while the pointer is null. The message box
 * helpers turn the style's button bits into an ordered list of up to three answers, from which the
 * default and Escape answers are picked. WaitCursor records the cursor state of the service in
 * force when built and gives it back when destroyed.
 */
#include "platform/ui/UiService.h"

#include <QCoreApplication>
#include <QDebug>
#include <algorithm>

namespace ui {

namespace {
UiService*& installed()
{
    static UiService* service = nullptr;
    return service;
}

HeadlessUiService& headlessService()
{
    static HeadlessUiService service;
    return service;
}
}  // namespace

std::array<std::optional<MsgBoxResult>, 3> buttonsOf(int style)
{
    using R = MsgBoxResult;
    switch (style & MsgBox::ButtonsMask) {
    case MsgBox::OKCancel: return {R::OK, R::Cancel, std::nullopt};
    case MsgBox::AbortRetryIgnore: return {R::Abort, R::Retry, R::Ignore};
    case MsgBox::YesNoCancel: return {R::Yes, R::No, R::Cancel};
    case MsgBox::YesNo: return {R::Yes, R::No, std::nullopt};
    case MsgBox::RetryCancel: return {R::Retry, R::Cancel, std::nullopt};
    default: return {R::OK, std::nullopt, std::nullopt};
    }
}

MsgBoxResult defaultAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    const int chosen = style & MsgBox::DefaultMask;
    // A default-button bit naming a button the style lacks falls back to the first one: YesNo (4)
    // with DefaultButton3 (512) has no third button, so the answer is Yes.
    if (chosen == MsgBox::DefaultButton3 && buttons[2])
        return *buttons[2];
    if (chosen == MsgBox::DefaultButton2 && buttons[1])
        return *buttons[1];
    return *buttons[0];
}

std::optional<MsgBoxResult> escapeAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    if (std::find(buttons.cbegin(), buttons.cend(), MsgBoxResult::Cancel) != buttons.cend())
        return MsgBoxResult::Cancel;
    // No second button means only OK is shown (OKOnly or any unknown style number), and OK answers
    // Escape; a box of two or more buttons without Cancel gets no answer.
    if (!buttons[1])
        return buttons[0];
    return std::nullopt;
}

UiService& UiService::current()
{
    UiService* service = installed();
    return service ? *service : headlessService();
}

UiService* UiService::install(UiService* service)
{
    UiService* previous = installed();
    // Only the pointer is swapped: neither service is owned or deleted here, so the caller keeps
    // the installed one alive while it is in force.
    installed() = service;
    return previous;
}

MsgBoxResult HeadlessUiService::msgBox(const QString& prompt, int style, const QString& title)
{
    const MsgBoxResult answer = defaultAnswer(style);
    qWarning().noquote() << title << ":" << prompt << "(answered" << static_cast<int>(answer) << "with no window)";
    return answer;
}

int HeadlessUiService::execDialog(QDialog&)
{
    return 0;  // QDialog::Rejected
}

QString HeadlessUiService::getOpenFileName(const FileDialogRequest&)
{
    return {};
}

QString HeadlessUiService::getSaveFileName(const FileDialogRequest&)
{
    return {};
}

void HeadlessUiService::processEvents()
{
    QCoreApplication::processEvents();
}

// The earlier state is read in the initializer, before the body changes it, so the destructor
// restores what was in force rather than the new value.
WaitCursor::WaitCursor(bool wait) : m_wasWaiting(UiService::current().isWaitCursor())
{
    UiService::current().setWaitCursor(wait);
}

WaitCursor::~WaitCursor()
{
    UiService::current().setWaitCursor(m_wasWaiting);
}

}  // namespace ui
