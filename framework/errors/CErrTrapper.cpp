/*
 * Writes error records and shows the error report. TrapThisError and ReportError both go through
 * report, which picks the class name, stamps the local time and version, appends the log record
 * and opens frmErrorMsg. TrapThisError treats the Unspecified number as a retry: that error is
 * neither logged nor shown, and it sets the resume flag. Every other number is logged, shown and
 * not resumed. m_prevErrNum keeps the last number only when the caller asks for tracking.
 */
#include "framework/errors/CErrTrapper.h"

#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/errors/frmErrorMsg.h"

#include "platform/system/LocalTime.h"
#include "platform/system/Variant.h"
#include "platform/ui/UiService.h"

#include <QFile>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString versionId()
{
    // The version is a constant, so a failure before the environment exists still logs it.
    return gobjEnvironment ? gobjEnvironment->VersionId() : QString::fromLatin1(CEnvironment::kVersionId);
}

}  // namespace

// The folder given here fixes the log path until SetLogFilePath replaces it. Qt accepts the
// forward slash on every platform.
CErrTrapper::CErrTrapper(const QString& programFolder)
    : m_logFilePath(programFolder + QStringLiteral("/logs/errors.log"))
{
}

QString CErrTrapper::LogRecord(const QString& dateTime, const QString& version, const com::ComError& error,
                               const QString& className, const QString& procedure)
{
    return QStringLiteral("DateTime: ") + dateTime + kCrLf + QStringLiteral("Version: ") + version + kCrLf
           + QStringLiteral("Error Number: ") + QString::number(error.number()) + kCrLf + QStringLiteral("Error Desc: ")
           + error.description() + kCrLf + QStringLiteral("Screen: ") + className + kCrLf + QStringLiteral("Procedure: ")
           + procedure + kCrLf + QStringLiteral("**********") + kCrLf;
}

QString CErrTrapper::ReportText(const QString& dateTime, const QString& version, const com::ComError& error,
                                const QString& className, const QString& procedure)
{
    // Names that are blank or only spaces leave their line out. For example, an empty procedure
    // drops the Procedure line and its blank line, while the Class line still appears.
    QString text = QStringLiteral("Error Number: ") + QString::number(error.number()) + kCrLf
                   + QStringLiteral("Error Desc: ") + error.description() + kCrLf + kCrLf;
    if (!className.trimmed().isEmpty())
        text += QStringLiteral("Class: ") + className + kCrLf;
    if (!procedure.trimmed().isEmpty())
        text += QStringLiteral("Procedure: ") + procedure + kCrLf + kCrLf;
    text += QStringLiteral("Date and Time: ") + dateTime + kCrLf + QStringLiteral("Version: ") + version + kCrLf;
    return text;
}

void CErrTrapper::TrapThisError(const com::ComError& vError, const QString& vInProcedure,
                                const QString& vSourceClassName, bool* vResume, bool vblnTrackPrevErr,
                                bool /*vWriteToLog*/, std::int32_t /*vErrSectionID*/)
{
    // Only the Unspecified number asks for a retry, and it is passed on with logAndShow false.
    const bool unspecified = vError.number() == com::errors::Unspecified;
    report(vError, vInProcedure, vSourceClassName, !unspecified);
    // With tracking on, the number is recorded for a retried error too.
    if (vblnTrackPrevErr)
        m_prevErrNum = vError.number();
    // vResume may be null when the caller does not need the retry answer.
    if (vResume)
        *vResume = unspecified;
}

void CErrTrapper::ReportError(const com::ComError& vError, const QString& vInProcedure, const QString& vSourceClassName)
{
    report(vError, vInProcedure, vSourceClassName, true);
}

void CErrTrapper::report(const com::ComError& error, const QString& procedure, const QString& sourceClassName,
                         bool logAndShow)
{
    // When the caller gives no class name, the error's own source stands in for it.
    const QString className = sourceClassName.trimmed().isEmpty() ? error.source() : sourceClassName;
    // The log and the report share one time stamp and one version text, so the two match.
    const QString dateTime = sys::Variant::dateText(sys::LocalTime::now());
    const QString version = versionId();

    // Opening for append creates a missing log file, but never its folder; a log that cannot be
    // written must not stop the report from being shown.
    QFile log(m_logFilePath);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // With logAndShow false the file is still opened for append and closed. A missing file is
        // created even though nothing is written.
        if (logAndShow)
            log.write(LogRecord(dateTime, version, error, className, procedure).toUtf8());
        log.close();
    }
    if (!logAndShow)
        return;

    // The normal pointer is shown while the report is up.
    const ui::DefaultCursor pointer;
    frmErrorMsg dialog(gstrAppTitle);
    dialog.setReport(ReportText(dateTime, version, error, className, procedure));
    // Control returns only after the user closes the modal report.
    ui::UiService::current().execDialog(dialog);
}
