#include "engine/RecordSelectFilter.h"

#include "platform/adodb/FilterCriteria.h"

namespace engine {

QString RecordSelectFilter::AddCriterion(const QString& dataTypeWord, const QString& operatorWord, const QString& field,
                                         const QString& value, const QString& filter)
{
    if (operatorWord.isEmpty() || field.isEmpty() || dataTypeWord.isEmpty())
        return {};
    // The lines read from a flat file hold every value as text, so the value goes in as the
    // text it is: a #date# or a bare number rewritten by the builder would no longer match it.
    const QString term = adodb::FilterCriteria::Term(field, operatorWord, sys::Variant(value));
    return filter.isEmpty() ? term : filter + QStringLiteral(" And ") + term;
}

}  // namespace engine
