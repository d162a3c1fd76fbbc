/*
 * Blocks writes to a read-only property with FeatureNotAvailable, naming it; any other property
 * takes the value.
 */
#include "platform/adodb/types/Property.h"

#include "platform/adodb/types/AdoErrors.h"

namespace adodb {

void Property::SetValue(const sys::Variant& value)
{
    if (m_readOnly)
        RaiseError(errors::FeatureNotAvailable, QStringLiteral("The property '%1' is read-only.").arg(m_name));
    m_value = value;
}

}  // namespace adodb
