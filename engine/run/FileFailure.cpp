/*
 * Builds a file failure's log text: FileFailureText takes the error from FileFailureError and
 * joins lead, file name, number and description with CR LF breaks.
 */
#include "engine/run/FileFailure.h"

namespace engine {

com::ComError FileFailureError(const std::exception& failure, const QString& source)
{
    // A ComError passes through as it is; any other exception becomes InternalError carrying
    // what().
    if (const auto* error = dynamic_cast<const com::ComError*>(&failure))
        return *error;
    return com::ComError(com::errors::InternalError, source, QString::fromLocal8Bit(failure.what()));
}

QString FileFailureText(const QString& lead, const QString& fileName, const std::exception& failure,
                        const QString& source)
{
    const QString crLf = QStringLiteral("\r\n");
    const com::ComError error = FileFailureError(failure, source);
    return lead + fileName + QLatin1Char('.') + crLf + QStringLiteral("Error Number: ")
           + QString::number(error.number()) + crLf + QStringLiteral("Error Description: ") + error.description()
           + QLatin1Char('.');
}

}  // namespace engine
