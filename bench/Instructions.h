#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <map>
#include <string>
#include <utility>
#include <valgrind/callgrind.h>

namespace bench {

// Instructions a step executes, as valgrind's callgrind counts them: unlike CPU time they do not
// move with the load of the machine. A bench runs itself under callgrind with instrumentation
// off (UnderCallgrind), each step it counts in a CountedStep, and reads every step's count back
// from callgrind's dumps (CountedSteps).

// Whether this process runs under valgrind.
inline bool UnderValgrind()
{
    return RUNNING_ON_VALGRIND != 0;
}

// A step callgrind counts alone: instrumentation starts with it, and when it ends its counts are
// written to a dump named after it and instrumentation stops. Natively it costs nothing.
class CountedStep {
public:
    explicit CountedStep(std::string name) : m_name(std::move(name))
    {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
    }
    ~CountedStep()
    {
        CALLGRIND_DUMP_STATS_AT(m_name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    CountedStep(const CountedStep&) = delete;
    CountedStep& operator=(const CountedStep&) = delete;

private:
    std::string m_name;
};

// The arguments that run a program under callgrind, its dumps written to out and out.1, out.2, and
// so on: the whole program counted, or, with countedSteps, only its CountedSteps; with cacheSim,
// the caches simulated too (their misses counted beside the instructions, ReadEvents).
inline QStringList CallgrindArguments(const QString& out, bool countedSteps, bool cacheSim = false)
{
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("--tool=callgrind"),
                          QStringLiteral("--callgrind-out-file=") + out};
    if (countedSteps)
        arguments << QStringLiteral("--instr-atstart=no");
    if (cacheSim)
        arguments << QStringLiteral("--cache-sim=yes");
    return arguments;
}

// Copies program, and the shared libraries beside it that it finds there, into folder without
// their debug information: Debian's valgrind 3.19 cannot read the DWARF 5 that clang writes and
// stops, and counting instructions needs none (the symbols stay). The copy's path, or an empty
// text when a copy failed.
inline QString CopyWithoutDebugInformation(const QString& program, const QString& folder)
{
    const QFileInfo source(program);
    QStringList files = source.dir().entryList({QStringLiteral("*.so"), QStringLiteral("*.so.*")}, QDir::Files);
    files << source.fileName();
    for (const QString& file : files) {
        QProcess objcopy;
        objcopy.setProcessChannelMode(QProcess::ForwardedChannels);
        objcopy.start(QStringLiteral("objcopy"),
                      {QStringLiteral("--strip-debug"), source.dir().filePath(file), QDir(folder).filePath(file)});
        objcopy.waitForFinished(-1);
        if (objcopy.exitStatus() != QProcess::NormalExit || objcopy.exitCode() != 0)
            return {};
    }
    return QDir(folder).filePath(source.fileName());
}

// Runs program under callgrind (see CallgrindArguments), fed the input (when there is some), what
// it prints to its output dropped and its errors passed on: true when it ran to the end and exited
// with 0.
inline bool RunUnderCallgrind(const QString& out, bool countedSteps, const QString& program,
                              const QStringList& arguments, const QString& input = {}, bool cacheSim = false)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QStringLiteral("valgrind"), CallgrindArguments(out, countedSteps, cacheSim) << program << arguments);
    if (!input.isEmpty())
        process.write(input.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A dump of callgrind: what made it write the dump (a CountedStep's name, or "Program termination")
// and the instructions it counts (-1 when it holds none).
struct CallgrindDump {
    QString trigger;
    double instructions = -1;
};
inline CallgrindDump ReadDump(const QString& path)
{
    static const QString trigger = QStringLiteral("desc: Trigger: ");
    static const QString totals = QStringLiteral("totals: ");
    CallgrindDump dump;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return dump;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(trigger))
            dump.trigger = line.mid(trigger.size());
        else if (line.startsWith(totals))
            dump.instructions = line.mid(totals.size()).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    return dump;
}

// Every event a dump counts in all, by its name as callgrind gives it: Ir, the instructions; with
// the cache simulation also ILmr, DLmr and DLmw, the last-level misses of reading instructions,
// reading data and writing data.
inline std::map<std::string, double> ReadEvents(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList names, totals;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("events: ")))
            names = line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        else if (line.startsWith(QStringLiteral("totals: ")))
            totals = line.mid(8).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    std::map<std::string, double> events;
    for (qsizetype i = 0; i < names.size() && i < totals.size(); ++i)
        events[names[i].toStdString()] = totals[i].toDouble();
    return events;
}

// The instructions each counted step of a run under callgrind executed, by the step's name, read
// from the dumps out.1, out.2, and so on.
inline std::map<std::string, double> CountedSteps(const QString& out)
{
    static const QString request = QStringLiteral("Client Request: ");
    std::map<std::string, double> counts;
    for (int number = 1; QFile::exists(out + QLatin1Char('.') + QString::number(number)); ++number) {
        const CallgrindDump dump = ReadDump(out + QLatin1Char('.') + QString::number(number));
        if (dump.trigger.startsWith(request) && dump.instructions >= 0)
            counts[dump.trigger.mid(request.size()).toStdString()] = dump.instructions;
    }
    return counts;
}

// Every event each counted step of a run under callgrind counted (ReadEvents), by the step's name,
// read from the dumps out.1, out.2, and so on.
inline std::map<std::string, std::map<std::string, double>> CountedStepEvents(const QString& out)
{
    static const QString request = QStringLiteral("Client Request: ");
    std::map<std::string, std::map<std::string, double>> steps;
    for (int number = 1; QFile::exists(out + QLatin1Char('.') + QString::number(number)); ++number) {
        const QString dump = out + QLatin1Char('.') + QString::number(number);
        const QString trigger = ReadDump(dump).trigger;
        if (trigger.startsWith(request))
            steps[trigger.mid(request.size()).toStdString()] = ReadEvents(dump);
    }
    return steps;
}

// The instructions each CountedStep executed in a run of this program under callgrind with the
// arguments, by the step's name: the program and its libraries are copied without their debug
// information into folder (CopyWithoutDebugInformation) and its dumps written there. Empty when
// the copy or the run failed.
inline std::map<std::string, double> CountStepsOfThisProgram(const QString& folder, const QStringList& arguments)
{
    const QString program = CopyWithoutDebugInformation(QCoreApplication::applicationFilePath(), folder);
    const QString out = QDir(folder).filePath(QStringLiteral("steps.callgrind"));
    if (program.isEmpty() || !RunUnderCallgrind(out, true, program, arguments))
        return {};
    return CountedSteps(out);
}

// The instructions of a whole run of a program under callgrind, fed the input (when there is
// some), its dump written to out; -1 when it failed.
inline double CountWholeRun(const QString& out, const QString& program, const QStringList& arguments,
                            const QString& input = {})
{
    if (!RunUnderCallgrind(out, false, program, arguments, input))
        return -1;
    return ReadDump(out).instructions;
}

}  // namespace bench
