#include "shell/CNoBackEnd.h"

void CNoBackEnd::raise(const char* member)
{
    throw com::ComError(kObjectNotSet, QStringLiteral("CNoBackEnd.") + QLatin1String(member),
                        QStringLiteral("Object variable or With block variable not set"));
}
