/*
 * Builds the one program that the fuzz targets share: a temporary folder laid out as a program
 * folder, the program globals started over it, and an error-trap hook that records each failure it
 * is handed and returns false. The database accessors read their connection strings from the
 * global environment, so they depend on the constructor having run, which Instance ensures.
 * Between inputs, ClearRecords empties the shared record of shown boxes and trapped failures, and
 * RecordsText reads that record for a breach's report.
 */
#include "fuzz/support/FuzzProgram.h"

#include "engine/run/EngineGlobals.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "fuzz/support/FuzzCheck.h"
#include "tests/support/program/CodeIds.h"
#include "tests/support/program/ProgramFolder.h"

#include <QDir>

namespace fuzz {

FuzzProgram& FuzzProgram::Instance()
{
    // A function-local static, so the folder and the globals are laid out only once per process,
    // on the first call.
    static FuzzProgram program;
    return program;
}

FuzzProgram::FuzzProgram()
    : m_trap([this](const com::ComError& error, const QString& procedure, const QString& className, int) {
          // Each failure is stored as its number and "class.procedure: description" for
          // RecordsText.
          m_trapped.push_back(
              {error.number(), className + QLatin1Char('.') + procedure + QStringLiteral(": ") + error.description()});
          return false;
      })
{
    // Without a folder nothing can be laid out, so Require aborts before the first input is run.
    Require(m_dir.isValid(), "no temporary folder for the program");
    testsupport::ProgramFolder::LayOut(m_dir.path());
    testsupport::StartProgramGlobals(m_dir.path());
}

QString FuzzProgram::LinkDatabase() const
{
    return gobjEnvironment->SLinkDBC();
}

QString FuzzProgram::StagingDatabase() const
{
    return gobjEnvironment->TarnDBC();
}

QString FuzzProgram::ImportFolder() const
{
    return QDir(m_dir.path()).filePath(QStringLiteral("importfiles"));
}

void FuzzProgram::ExecuteLink(const QString& sql) const
{
    testsupport::Execute(LinkDatabase(), sql);
}

void FuzzProgram::ExecuteStaging(const QString& sql) const
{
    testsupport::Execute(StagingDatabase(), sql);
}

adodb::RecordsetPtr FuzzProgram::QueryLink(const QString& sql) const
{
    return testsupport::Query(LinkDatabase(), sql);
}

adodb::RecordsetPtr FuzzProgram::QueryStaging(const QString& sql) const
{
    return testsupport::Query(StagingDatabase(), sql);
}

QString FuzzProgram::CodeId(const QString& codeType, const QString& word) const
{
    const std::optional<QString> id = testsupport::CodeId(LinkDatabase(), codeType, word);
    // When the code is missing, the report names the code type and the word.
    Require(id.has_value(), "a code the definitions need is not shipped", codeType + QLatin1Char(' ') + word);
    return *id;
}

void FuzzProgram::ClearRecords()
{
    m_ui.clear();
    m_trapped.clear();
}

QString FuzzProgram::RecordsText() const
{
    QStringList lines;
    for (const ui::RecordedBox& box : m_ui.boxes())
        lines << QStringLiteral("box: ") + box.title + QStringLiteral(": ") + box.prompt;
    for (const TrappedFailure& failure : m_trapped)
        lines << QStringLiteral("trapped %1 %2").arg(failure.number).arg(failure.source);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace fuzz
