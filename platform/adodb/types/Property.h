#pragma once

#include "platform/system/Variant.h"

#include <QString>

namespace adodb {

// One named value of a Properties collection.
class Property {
public:
    Property(QString name, sys::Variant value, bool readOnly = false)
        : m_name(std::move(name)), m_value(std::move(value)), m_readOnly(readOnly) {}

    const QString& Name() const { return m_name; }
    const sys::Variant& Value() const { return m_value; }
    // Raises 3251 on a read-only property.
    void SetValue(const sys::Variant& value);

private:
    QString m_name;
    sys::Variant m_value;
    bool m_readOnly;
};

}  // namespace adodb
