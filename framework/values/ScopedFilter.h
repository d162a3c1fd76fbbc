#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QString>

namespace framework {

// Filters a record set by a criteria text (an empty one keeps the filter the set has) and
// clears the filter when it ends, so the set is left unfiltered whether the code that read it
// returned or raised.
class ScopedFilter {
public:
    ScopedFilter(adodb::Recordset& set, const QString& criteria) : m_set(set)
    {
        if (!criteria.isEmpty())
            m_set.SetFilter(criteria);
    }
    ~ScopedFilter()
    {
        try {
            m_set.SetFilter(QString());
        } catch (...) {
            // Only a closed set refuses, and a closed set keeps no filter.
        }
    }
    ScopedFilter(const ScopedFilter&) = delete;
    ScopedFilter& operator=(const ScopedFilter&) = delete;

private:
    adodb::Recordset& m_set;
};

}  // namespace framework
