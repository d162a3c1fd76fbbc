// The message boxes the program's UI service shows, worked as a user works them: Escape, the close
// button and a close request answer only a box that has Cancel, or OK alone; a Yes/No question
// (or Abort/Retry/Ignore) shows no close button and waits for one of its buttons.
#include "platform/ui/widgets/QtUiService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace ui;

namespace {

enum class Dismissal { Escape, CloseEvent, Reject };

const char* nameOf(Dismissal dismissal)
{
    switch (dismissal) {
    case Dismissal::Escape: return "Escape";
    case Dismissal::CloseEvent: return "close event";
    case Dismissal::Reject: return "reject";
    }
    return "";
}

void Dismiss(QMessageBox& box, Dismissal dismissal)
{
    switch (dismissal) {
    case Dismissal::Escape: QTest::keyClick(&box, Qt::Key_Escape); break;
    case Dismissal::CloseEvent: {
        // What the window's close button and Alt+F4 send.
        QCloseEvent close;
        QCoreApplication::sendEvent(&box, &close);
        break;
    }
    case Dismissal::Reject: box.reject(); break;
    }
}

struct Shown {
    MsgBoxResult answer = MsgBoxResult::OK;
    bool stayedOpen = false;
    bool closeButton = false;
    QString text;
};

// Shows a box through the real service and, once it is up, dismisses it; a box still open after
// that is answered by the button given, so the run never waits for a user.
Shown ShowAndDismiss(int style, Dismissal dismissal, QMessageBox::StandardButton then)
{
    QtUiService service;
    Shown shown;
    QTimer::singleShot(0, [&] {
        auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box shown";
            return;
        }
        shown.text = box->text();
        shown.closeButton = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        Dismiss(*box, dismissal);
        QCoreApplication::processEvents();
        shown.stayedOpen = box->isVisible();
        if (shown.stayedOpen)
            box->button(then)->click();
    });
    shown.answer = service.msgBox(QStringLiteral("You did not save all data on the form.\r\nDo you want to save data?"),
                                  style, QStringLiteral("Save Data"));
    return shown;
}

}  // namespace

TEST(MessageBoxTest, OnlyABoxWithCancelOrOkAloneIsAnsweredByEscapeOrClosing)
{
    const struct {
        const char* name;
        int style;
        std::optional<MsgBoxResult> escaped;  // nothing: the box stays open
        QMessageBox::StandardButton then;  // clicked when the box stayed open
        MsgBoxResult thenAnswer;
    } cases[] = {
        {"Yes/No", MsgBox::YesNo | MsgBox::Exclamation | MsgBox::DefaultButton2, std::nullopt, QMessageBox::Yes,
         MsgBoxResult::Yes},
        {"Abort/Retry/Ignore", MsgBox::AbortRetryIgnore, std::nullopt, QMessageBox::Ignore, MsgBoxResult::Ignore},
        {"Yes/No/Cancel", MsgBox::YesNoCancel | MsgBox::Question, MsgBoxResult::Cancel, QMessageBox::Yes,
         MsgBoxResult::Yes},
        {"OK/Cancel", MsgBox::OKCancel, MsgBoxResult::Cancel, QMessageBox::Ok, MsgBoxResult::OK},
        {"Retry/Cancel", MsgBox::RetryCancel, MsgBoxResult::Cancel, QMessageBox::Retry, MsgBoxResult::Retry},
        {"OK", MsgBox::OKOnly | MsgBox::Information, MsgBoxResult::OK, QMessageBox::Ok, MsgBoxResult::OK},
    };
    for (const auto& c : cases) {
        for (const Dismissal dismissal : {Dismissal::Escape, Dismissal::CloseEvent, Dismissal::Reject}) {
            SCOPED_TRACE(std::string(c.name) + ", " + nameOf(dismissal));
            const Shown shown = ShowAndDismiss(c.style, dismissal, c.then);
            EXPECT_EQ(shown.text, QStringLiteral("You did not save all data on the form.\r\nDo you want to save data?"));
            EXPECT_EQ(shown.stayedOpen, !c.escaped);
            EXPECT_EQ(shown.closeButton, c.escaped.has_value());
            EXPECT_EQ(shown.answer, c.escaped.value_or(c.thenAnswer));
            EXPECT_EQ(escapeAnswer(c.style), c.escaped);
        }
    }
}

TEST(MessageBoxTest, EachButtonAnswersAYesNoQuestion)
{
    for (const auto& [button, answer] : {std::pair{QMessageBox::Yes, MsgBoxResult::Yes}, std::pair{QMessageBox::No, MsgBoxResult::No}}) {
        QtUiService service;
        QTimer::singleShot(0, [button = button] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->button(button)->click();
        });
        EXPECT_EQ(service.msgBox(QStringLiteral("Quit?"), MsgBox::YesNo, QStringLiteral("End Program")), answer);
    }
}
