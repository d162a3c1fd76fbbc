#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <cstdint>

// The one error trap of the program: restores the pointer, appends a record to logs/errors.log (in
// UTF-8, the system's text encoding) and shows the modal error report. Error -2147467259 is
// neither logged nor shown: it asks for a retry.
class CErrTrapper {
public:
    // programFolder: the folder of the running program, as the platform gives it.
    explicit CErrTrapper(const QString& programFolder);

    void TrapThisError(const com::ComError& vError, const QString& vInProcedure, const QString& vSourceClassName = {},
                       bool* vResume = nullptr, bool vblnTrackPrevErr = false, bool vWriteToLog = true,
                       std::int32_t vErrSectionID = 0);

    // Logs and shows an error whatever its number: used when the retries after -2147467259 ran out.
    void ReportError(const com::ComError& vError, const QString& vInProcedure, const QString& vSourceClassName = {});

    const QString& LogFilePath() const { return m_logFilePath; }
    void SetLogFilePath(const QString& vFilePath) { m_logFilePath = vFilePath; }
    std::int32_t PrevErrNum() const { return m_prevErrNum; }
    void ClearPrevErr() { m_prevErrNum = 0; }

    // The seven-line log record and the report text, each line ended by CR LF.
    static QString LogRecord(const QString& dateTime, const QString& version, const com::ComError& error,
                             const QString& className, const QString& procedure);
    static QString ReportText(const QString& dateTime, const QString& version, const com::ComError& error,
                              const QString& className, const QString& procedure);

private:
    void report(const com::ComError& error, const QString& procedure, const QString& className, bool logAndShow);

    QString m_logFilePath;
    std::int32_t m_prevErrNum = 0;
};
