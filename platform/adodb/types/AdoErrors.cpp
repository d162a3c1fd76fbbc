/*
 * Turns the layer's error numbers into thrown com::ComError exceptions, with the common errors
 * worded by errors::Text.
 */
#include "platform/adodb/types/AdoErrors.h"

namespace adodb {

void RaiseError(std::int32_t number, const QString& description, const QString& source)
{
    // ComError takes the source before the description, the reverse of RaiseError's order.
    throw com::ComError(number, source, description);
}

void RaiseObjectClosed()
{
    RaiseError(errors::ObjectClosed, errors::Text(errors::ObjectClosed));
}

void RaiseItemNotFound(const QString& nameOrIndex)
{
    RaiseError(errors::ItemNotFound, QStringLiteral("%1: %2").arg(errors::Text(errors::ItemNotFound), nameOrIndex));
}

}  // namespace adodb
