#include "platform/adodb/foxpro/StoredCellBinder.h"

namespace adodb::foxpro {

StoredCellBinder::StoredCellBinder(std::size_t parameters, const std::vector<DataTypeEnum>& types,
                                   const WriteChecks& checks)
    : m_parameters(parameters)
{
    for (std::size_t i = 0; i < parameters; ++i) {
        Parameter& way = m_parameters[i];
        const DataTypeEnum type = i < types.size() ? types[i] : DataTypeEnum::Empty;
        way.fixedLength = type == DataTypeEnum::Char;
        way.textsBelow = checks.TextBytesBelow(i);
        way.dayWithTime = BoundValue::DayWithTime(type);
        // Every day of those years is written in digits of the same places: the checks take all
        // of them as they take one.
        StoredCell day;
        day.kind = StoredCell::Kind::Day;
        BoundValue bound;
        bound.Assign(day, type);
        way.dayFits = checks.Fits(i, bound);
    }
}

}  // namespace adodb::foxpro
