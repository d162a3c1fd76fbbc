#pragma once

#include "platform/adodb/types/Property.h"

#include <QString>
#include <deque>

namespace adodb {

// A collection of properties, by name (any letter case) or by position from 0. An unknown
// name or position raises 3265.
class Properties {
public:
    int Count() const { return static_cast<int>(m_items.size()); }
    Property& Item(const QString& name);
    const Property& Item(const QString& name) const;
    Property& Item(int index);
    const Property& Item(int index) const;
    Property& operator[](const QString& name) { return Item(name); }
    Property& operator[](int index) { return Item(index); }

    bool Contains(const QString& name) const;
    // Adds a property, or replaces the value of the one of that name.
    Property& Add(const QString& name, const sys::Variant& value, bool readOnly = false);
    // Adds a property of a name none of those held has (in any letter case), without looking
    // for one: a field's own properties, made with every field of every set opened.
    Property& AddNew(const QString& name, const sys::Variant& value, bool readOnly = false);

private:
    std::deque<Property> m_items;  // deque: references stay valid as properties are added
};

}  // namespace adodb
