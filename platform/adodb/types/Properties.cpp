/*
 * Finds properties by name in any letter case or by position, raising through RaiseItemNotFound
 * when none matches. Add either replaces a property of the same name or appends a new one through
 * AddNew.
 */
#include "platform/adodb/types/Properties.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/system/Contract.h"

namespace adodb {

bool Properties::Contains(const QString& name) const
{
    for (const Property& p : m_items)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Property& Properties::Item(const QString& name)
{
    // Reuses the const search. Casting const away is sound because this overload runs only on a
    // non-const object.
    return const_cast<Property&>(std::as_const(*this).Item(name));
}

const Property& Properties::Item(const QString& name) const
{
    for (const Property& p : m_items)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return p;
    // RaiseItemNotFound never returns, so control never reaches the end of the function without a
    // result.
    RaiseItemNotFound(name);
}

Property& Properties::Item(int index)
{
    return const_cast<Property&>(std::as_const(*this).Item(index));
}

const Property& Properties::Item(int index) const
{
    // With three properties, index 3 or -1 raises, naming the number as text.
    if (index < 0 || index >= Count())
        RaiseItemNotFound(QString::number(index));
    return m_items[static_cast<std::size_t>(index)];
}

Property& Properties::Add(const QString& name, const sys::Variant& value, bool readOnly)
{
    for (Property& p : m_items)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) {
            // The held spelling is kept, so Add("NAME") on "Name" still reports "Name". readOnly
            // is reset to the new argument, even on a read-only property.
            p = Property(p.Name(), value, readOnly);
            return p;
        }
    return AddNew(name, value, readOnly);
}

Property& Properties::AddNew(const QString& name, const sys::Variant& value, bool readOnly)
{
    // Add never gets here with a taken name, because its loop returns first.
    TARNWELL_EXPECTS(!Contains(name));
    m_items.emplace_back(name, value, readOnly);
    return m_items.back();
}

}  // namespace adodb
