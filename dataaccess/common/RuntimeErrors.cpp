#include "dataaccess/common/RuntimeErrors.h"

namespace dwexado {

namespace {
const QString componentName = QStringLiteral("IDwexADO");
}

com::ComError RuntimeErrors::overflow()
{
    return com::ComError(Overflow, componentName, QStringLiteral("Overflow"));
}

com::ComError RuntimeErrors::subscriptOutOfRange()
{
    return com::ComError(SubscriptOutOfRange, componentName, QStringLiteral("Subscript out of range"));
}

com::ComError RuntimeErrors::objectNotSet()
{
    return com::ComError(ObjectNotSet, componentName, QStringLiteral("Object variable or With block variable not set"));
}

}  // namespace dwexado
