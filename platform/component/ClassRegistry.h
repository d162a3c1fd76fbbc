#pragma once

#include "platform/component/ComError.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace com {

// Base of every object a client may create by name or class id. Interfaces are abstract
// classes; asking an object for one is a dynamic_cast, and an object that lacks it refuses.
class ComObject {
public:
    virtual ~ComObject() = default;
};

using ObjectPtr = std::shared_ptr<ComObject>;
using Factory = std::function<ObjectPtr()>;

// Stands in for creating components by ProgID or class id. A deliverable library registers
// each creatable class (ProgID, class id, factory) and each non-creatable interface class;
// clients create by either name. Class ids compare without letter case; braces as written.
class ClassRegistry {
public:
    static ClassRegistry& instance();

    void registerClass(const QString& progId, const QString& classId, Factory factory);
    // An interface's own class: known by its class id, never creatable.
    void registerNonCreatable(const QString& name, const QString& classId);
    void unregisterClass(const QString& progIdOrClassId);

    bool isRegistered(const QString& progIdOrClassId) const;

    // Raises 429 "ActiveX component can't create object" for unknown or non-creatable names.
    ObjectPtr createObject(const QString& progIdOrClassId) const;

    template <class Interface>
    std::shared_ptr<Interface> createObjectAs(const QString& progIdOrClassId) const
    {
        return queryInterface<Interface>(createObject(progIdOrClassId));
    }

    template <class Interface>
    static std::shared_ptr<Interface> queryInterface(const ObjectPtr& object)
    {
        auto asked = std::dynamic_pointer_cast<Interface>(object);
        if (!asked)
            throw ComError(errors::TypeMismatch, QStringLiteral("ClassRegistry"));
        return asked;
    }

private:
    struct Entry {
        QString progId;
        QString classId;
        Factory factory;  // empty for a non-creatable class
    };
    const Entry* find(const QString& name) const;

    QHash<QString, Entry> m_byKey;  // keyed by upper-cased ProgID and class id
};

}  // namespace com
