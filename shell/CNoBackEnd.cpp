/*
 * Builds and throws the error that each back-end call raises here.
 */
#include "shell/CNoBackEnd.h"

void CNoBackEnd::raise(const char* member)
{
    throw com::ComError(com::errors::ObjectNotSet, QStringLiteral("CNoBackEnd.") + QLatin1String(member));
}
