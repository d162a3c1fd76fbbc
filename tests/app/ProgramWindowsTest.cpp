// The program itself, started as a user starts it, shows its messages as windows: where it finds
// no data it shows the "Data Connection" message as a message box, and ends once a user has
// answered it. A plugin of the tests (ShownMessageBoxes) sees the boxes from inside the program.
#include "tests/support/program/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Starts a copy of the program in folder, its program folder, on the offscreen platform with the
// tests' plugin loaded; its libraries are found in the folder it was built in.
void StartProgram(QProcess& child, const QString& folder, const QProcessEnvironment& asked = {})
{
    const QFileInfo built(QStringLiteral(TARNWELL_PROGRAM));
    const QString program = folder + QStringLiteral("/tarnwell");
    ASSERT_TRUE(QFile::copy(built.absoluteFilePath(), program));
    ASSERT_TRUE(QFile::setPermissions(program, built.permissions()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString libraries = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       built.absolutePath() + (libraries.isEmpty() ? QString() : QLatin1Char(':') + libraries));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SHOWN_MESSAGE_BOXES_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("shownmessageboxes"));
    environment.insert(asked);
    child.setProcessEnvironment(environment);
    child.start(program, QStringList());
    ASSERT_TRUE(child.waitForStarted());
}

// Waits for the program to end, and ends it when it has not within a minute: true when it ended.
bool EndedWithinAMinute(QProcess& child)
{
    if (child.waitForFinished(60000))
        return true;
    child.kill();
    child.waitForFinished();
    return false;
}

TEST(ProgramWindowsTest, AMessageOfTheProgramIsAWindowThatAUserAnswers)
{
    // The program folder is the folder of the program's file: a copy in an empty folder finds
    // no data there.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess child;
    StartProgram(child, folder.path());
    const bool ended = EndedWithinAMinute(child);
    const QString said = QString::fromUtf8(child.readAllStandardError());
    ASSERT_TRUE(ended) << "the program did not end once its message was answered\n" << said.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 1) << "the program went on without its data";
    const QString shown =
        QStringLiteral("shown message box: Data Connection: MORVIK\u00ae Solvan\u00ae could not locate "
                       "data in:\n")
        + QFileInfo(folder.path()).canonicalFilePath()
        + QStringLiteral(".\nPlease contact your Technical Support for help.\n");
    EXPECT_TRUE(said.contains(shown)) << "no message box window was shown; the program said:\n" << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("with no window"))) << said.toStdString();
}

// Asked to, the program on a laid-out folder ends of itself once its main window has painted: how
// the benches count its start to a window.
TEST(ProgramWindowsTest, AskedToItEndsOnceItsMainWindowHasPainted)
{
    const testsupport::ProgramFolder folder(testsupport::ProgramFolder::Content::ShippedDatabases);
    QProcessEnvironment asked;
    asked.insert(QStringLiteral("TARNWELL_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    QProcess child;
    StartProgram(child, folder.path(), asked);
    const bool ended = EndedWithinAMinute(child);
    const QString said = QString::fromUtf8(child.readAllStandardError());
    ASSERT_TRUE(ended) << "the program went on after its main window painted\n" << said.toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << said.toStdString();
    EXPECT_FALSE(said.contains(QLatin1String("shown message box"))) << said.toStdString();
}

}  // namespace
