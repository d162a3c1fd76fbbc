#include "platform/adodb/AdoErrors.h"

namespace adodb {

void RaiseError(std::int32_t number, const QString& description, const QString& source)
{
    throw com::ComError(number, source, description);
}

}  // namespace adodb
