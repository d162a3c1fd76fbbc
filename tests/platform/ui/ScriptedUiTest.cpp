/*
 * Checks the scripted UI service that tests put in place of the real one. While it lives it is the
 * current UiService: it answers message boxes from a queue of answers and Escapes, runs dialogs
 * through queued handlers and hands out queued file names. Each box it is asked is recorded with
 * its prompt, title, buttons, icon, default button and answer, and with nothing queued the box's
 * default button answers. Ending it puts back the service that was current before.
 */
#include "platform/ui/testing/ScriptedUi.h"

#include <QDialog>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace ui;

TEST(ScriptedUiTest, AnswersFromTheQueueAndRecordsEachBox)
{
    ScriptedUi scripted;
    scripted.queueAnswer(MsgBoxResult::Yes);
    EXPECT_EQ(UiService::current().msgBox(QStringLiteral("Quit?"), MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2,
                                          QStringLiteral("End Program")),
              MsgBoxResult::Yes);
    // Nothing queued: the box's default button answers.
    EXPECT_EQ(UiService::current().msgBox(QStringLiteral("Sure?"), MsgBox::YesNo | MsgBox::DefaultButton2, QStringLiteral("t")),
              MsgBoxResult::No);
    EXPECT_EQ(UiService::current().msgBox(QStringLiteral("Note"), MsgBox::OKOnly, QStringLiteral("t")), MsgBoxResult::OK);
    ASSERT_EQ(scripted.boxes().size(), 3u);
    // The style word mixes buttons, icon and default button; the record keeps each part in its own
    // field.
    const RecordedBox& first = scripted.boxes().front();
    EXPECT_EQ(first.prompt, QStringLiteral("Quit?"));
    EXPECT_EQ(first.title, QStringLiteral("End Program"));
    EXPECT_EQ(first.buttons, MsgBox::YesNo);
    EXPECT_EQ(first.icon, MsgBox::Question);
    EXPECT_EQ(first.defaultButton, MsgBox::DefaultButton2);
}

// A scripted Escape answers a box as the real one does: Cancel, or OK where OK is alone; a Yes/No
// question ignores it and takes the answer the user then clicks.
TEST(ScriptedUiTest, EscapeAnswersOnlyABoxThatCanBeEscaped)
{
    ScriptedUi scripted;
    const auto ask = [](int style) { return UiService::current().msgBox(QStringLiteral("Save?"), style, QStringLiteral("t")); };
    // An Escape waits in the queue like an answer and is taken by the next box asked.
    scripted.queueEscape();
    EXPECT_EQ(ask(MsgBox::YesNoCancel), MsgBoxResult::Cancel);
    scripted.queueEscape();
    EXPECT_EQ(ask(MsgBox::OKOnly), MsgBoxResult::OK);
    scripted.queueEscape();
    // Yes/No has no escape answer, so this Escape is dropped and the No queued after it answers
    // the box.
    scripted.queueAnswer(MsgBoxResult::No);
    EXPECT_EQ(ask(MsgBox::YesNo | MsgBox::DefaultButton1), MsgBoxResult::No);
    // Nothing clicked after it: the default button, never an answer the box lacks.
    scripted.queueEscape();
    EXPECT_EQ(ask(MsgBox::YesNo | MsgBox::DefaultButton1), MsgBoxResult::Yes);
    // Both Yes/No boxes dropped their Escape; the queued No was used up, and all four boxes were
    // recorded.
    EXPECT_EQ(scripted.ignoredEscapes(), 2);
    EXPECT_EQ(scripted.pendingAnswers(), 0);
    EXPECT_EQ(scripted.boxes().size(), 4u);
}

TEST(ScriptedUiTest, RunsDialogsThroughQueuedHandlers)
{
    ScriptedUi scripted;
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Code Files"));
    auto* edit = new QLineEdit(&dialog);
    // The handler runs in place of the dialog's own loop, and its return value becomes
    // execDialog's result.
    scripted.queueDialog([](QDialog& shown) {
        shown.findChild<QLineEdit*>()->setText(QStringLiteral("typed"));
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(UiService::current().execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
    // A dialog nobody expected is rejected and counted.
    EXPECT_EQ(UiService::current().execDialog(dialog), QDialog::Rejected);
    // The second run found no handler; both runs still record the dialog's title.
    EXPECT_EQ(scripted.unexpectedDialogs(), 1);
    EXPECT_EQ(scripted.dialogTitles().size(), 2u);
}

TEST(ScriptedUiTest, FileDialogsAndWaitCursor)
{
    ScriptedUi scripted;
    scripted.queueFileName(QStringLiteral("/tmp/a.txt"));
    EXPECT_EQ(UiService::current().getOpenFileName({nullptr, QStringLiteral("Open"), QStringLiteral("/tmp"), {}}),
              QStringLiteral("/tmp/a.txt"));
    // No file name is queued, so the save dialog returns an empty name.
    EXPECT_TRUE(UiService::current().getSaveFileName({}).isEmpty());
    {
        const WaitCursor wait;
        EXPECT_TRUE(UiService::current().isWaitCursor());
        {
            const WaitCursor nested;
            // Guards nest: a DefaultCursor inside two WaitCursors shows the normal cursor until it
            // ends.
            const DefaultCursor message;
            EXPECT_FALSE(UiService::current().isWaitCursor());
        }
        EXPECT_TRUE(UiService::current().isWaitCursor()) << "each guard restores what it found";
    }
    EXPECT_FALSE(UiService::current().isWaitCursor());
}

TEST(ScriptedUiTest, RestoresThePreviousServiceWhenItEnds)
{
    UiService* before = &UiService::current();
    {
        ScriptedUi scripted;
        // Building a ScriptedUi makes it the current service for as long as it lives.
        EXPECT_EQ(&UiService::current(), &scripted);
    }
    EXPECT_EQ(&UiService::current(), before);
}
