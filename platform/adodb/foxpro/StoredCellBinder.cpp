#include "platform/adodb/foxpro/StoredCellBinder.h"

namespace adodb::foxpro {

namespace {
// A day as a column of this type is handed it, bound as a BoundValue binds it.
BoundValue BoundDay(DataTypeEnum columnType)
{
    StoredCell day;
    day.kind = StoredCell::Kind::Day;
    BoundValue bound;
    bound.Assign(day, columnType);
    return bound;
}
}  // namespace

StoredCellBinder::StoredCellBinder(std::size_t parameters, const std::vector<DataTypeEnum>& types,
                                   const WriteChecks& checks)
    : m_parameters(parameters)
{
    // Every day of those years is written in digits of the same places, with its time of day or
    // without: the checks take all of them as they take one of the two.
    const BoundValue dayAlone = BoundDay(DataTypeEnum::DBDate);
    const BoundValue dayWithTime = BoundDay(DataTypeEnum::DBTimeStamp);
    for (std::size_t i = 0; i < parameters; ++i) {
        Parameter& way = m_parameters[i];
        const DataTypeEnum type = i < types.size() ? types[i] : DataTypeEnum::Empty;
        way.fixedLength = type == DataTypeEnum::Char;
        way.textsBelow = checks.TextBytesBelow(i);
        way.dayWithTime = BoundValue::DayWithTime(type);
        way.dayFits = checks.Fits(i, way.dayWithTime ? dayWithTime : dayAlone);
    }
}

}  // namespace adodb::foxpro
