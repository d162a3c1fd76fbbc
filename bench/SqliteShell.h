#pragma once

#include "bench/Measure.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace bench {

// Runs the sqlite3 shell with the arguments, feeding it the input (when there is some) and sending
// what it prints to output (the null device when none is given); timed on the clock and by the
// CPU time of the shell itself. A shell that fails, or prints to its error channel, fails the run.
inline Timing RunSqliteShell(const QStringList& arguments, const QString& input = {}, const QString& output = {})
{
    QProcess shell;
    shell.setStandardOutputFile(output.isEmpty() ? QProcess::nullDevice() : output);
    const Stopwatch watch(RUSAGE_CHILDREN);
    shell.start(QStringLiteral("sqlite3"), arguments);
    if (!input.isEmpty())
        shell.write(input.toUtf8());
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    Timing timing = watch.Elapsed();
    const QByteArray errors = shell.readAllStandardError();
    if (shell.exitStatus() != QProcess::NormalExit || shell.exitCode() != 0 || !errors.isEmpty()) {
        std::fprintf(stderr, "sqlite3 failed: %s\n", errors.constData());
        timing.ok = false;
    }
    return timing;
}

// A number the shell prints for a query, or -1 when it prints none.
inline long long SqliteShellNumber(const QString& database, const QString& query)
{
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {database, query});
    shell.closeWriteChannel();
    shell.waitForFinished(-1);
    bool read = false;
    const long long number = shell.readAllStandardOutput().trimmed().toLongLong(&read);
    return read && shell.exitCode() == 0 ? number : -1;
}

}  // namespace bench
