// The program itself, started as a user starts it, shows its messages as windows: where it finds
// no data it shows the "Data Connection" message as a message box, and ends once a user has
// answered it. A plugin of the tests (ShownMessageBoxes) sees the boxes from inside the program.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgramWindowsTest, AMessageOfTheProgramIsAWindowThatAUserAnswers)
{
    // The program folder is the folder of the program's file: a copy in an empty folder finds
    // no data there, and its libraries in the folder it was built in.
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QFileInfo built(QStringLiteral(TARNWELL_PROGRAM));
    const QString program = folder.filePath(QStringLiteral("tarnwell"));
    ASSERT_TRUE(QFile::copy(built.absoluteFilePath(), program));
    ASSERT_TRUE(QFile::setPermissions(program, built.permissions()));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString libraries = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       built.absolutePath() + (libraries.isEmpty() ? QString() : QLatin1Char(':') + libraries));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(SHOWN_MESSAGE_BOXES_PLUGINS));
    environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("shownmessageboxes"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, QStringList());
    ASSERT_TRUE(child.waitForStarted());
    const bool ended = child.waitForFinished(60000);
    if (!ended) {
        child.kill();
        child.waitForFinished();
    }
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

}  // namespace
