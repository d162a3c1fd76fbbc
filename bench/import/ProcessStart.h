#pragma once

#include "bench/Instructions.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

namespace bench {

// The shared objects in a program's process when it starts, as the dynamic linker lists them
// (LD_TRACE_LOADED_OBJECTS, what ldd prints): the libraries it links and those they link, the
// vDSO and the dynamic linker itself. -1 when they could not be listed.
inline int SharedObjectsAtStart(const QString& program)
{
    QProcess listing;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    listing.setProcessEnvironment(environment);
    listing.start(program, {});
    if (!listing.waitForFinished(-1) || listing.exitStatus() != QProcess::NormalExit || listing.exitCode() != 0)
        return -1;
    return int(listing.readAllStandardOutput().trimmed().count('\n')) + 1;
}

// The instructions a program executes before its main, counted under callgrind: the dynamic
// linker loading and linking its libraries, and every static initializer. Callgrind writes its
// dump (out.1) as main is called; the program, started on the offscreen platform, is ended once
// that dump is whole. -1 when nothing was counted.
inline double InstructionsBeforeMain(const QString& out, const QString& program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("valgrind"), CallgrindArguments(out, false)
                                                  << QStringLiteral("--dump-before=main") << program);
    const QString dump = out + QStringLiteral(".1");
    QElapsedTimer waited;
    waited.start();
    // The dump's totals are its last line: once they are read, and read the same a moment later,
    // the dump is whole.
    for (double counted = -1; process.state() != QProcess::NotRunning && waited.elapsed() < 300000;) {
        QThread::msleep(100);
        const double now = ReadDump(dump).instructions;
        if (now >= 0 && now == counted)
            break;
        counted = now;
    }
    process.kill();
    process.waitForFinished(-1);
    return ReadDump(dump).instructions;
}

// The instructions of the program's start to its first painted main window, counted under
// callgrind on the offscreen platform: the program, asked to (TARNWELL_QUIT_AT_FIRST_PAINT), ends
// as soon as its main window has painted once. -1 when it did not end so.
inline double InstructionsToFirstPaint(const QString& out, const QString& program)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TARNWELL_QUIT_AT_FIRST_PAINT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program).path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("valgrind"), CallgrindArguments(out, false) << program);
    if (!process.waitForFinished(300000)) {
        process.kill();
        process.waitForFinished(-1);
        return -1;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return -1;
    return ReadDump(out).instructions;
}

}  // namespace bench
