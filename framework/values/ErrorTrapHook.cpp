/*
 * Hands trapped failures to the connected handler. With no handler, it logs them and declines a
 * retry. It also wraps standard exceptions as ComErrors.
 */
#include "framework/values/ErrorTrapHook.h"

#include <QDebug>

namespace framework {

bool ErrorTrapHook::trap(const com::ComError& error, const QString& procedure, const QString& className, int attempt)
{
    if (connected())
        return connected()(error, procedure, className, attempt);
    qWarning().noquote() << "Unreported error" << error.number() << error.description() << "in" << className
                         << procedure;
    // Answering false means runTrappedWith never retries while no handler is connected.
    return false;
}

com::ComError asComError(const std::exception& failure, const QString& source)
{
    // The platform's "Internal error" number, with what the failure says.
    return com::ComError(com::errors::InternalError, source, QString::fromLocal8Bit(failure.what()));
}

}  // namespace framework
