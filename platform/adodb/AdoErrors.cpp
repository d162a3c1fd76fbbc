/*
 * Raises the record-set layer's errors as com::ComError exceptions, with the platform's texts for
 * a closed object and for a missing item.
 */
#include "platform/adodb/AdoErrors.h"

namespace adodb {

void RaiseError(std::int32_t number, const QString& description, const QString& source)
{
    // The error takes the source before the description, the reverse of this function's order.
    throw com::ComError(number, source, description);
}

void RaiseObjectClosed()
{
    RaiseError(errors::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
}

void RaiseItemNotFound(const QString& nameOrIndex)
{
    RaiseError(errors::ItemNotFound,
               QStringLiteral("Item cannot be found in the collection corresponding to the requested name or "
                              "ordinal: %1")
                   .arg(nameOrIndex));
}

}  // namespace adodb
