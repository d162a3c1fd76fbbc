/*
 * Keeps one process-wide table from names to class entries. Each entry is filed under both its
 * ProgID and its class id, trimmed and upper-cased, so either name finds it. createObject runs the
 * entry's factory and raises 429 when there is no entry, no factory, or the factory returns a null
 * object.
 */
#include "platform/component/ClassRegistry.h"

namespace com {

namespace {
QString keyOf(const QString& name)
{
    return name.trimmed().toUpper();
}

ComError cannotCreate(const QString& name)
{
    return ComError(errors::CannotCreateObject, name);
}
}  // namespace

ClassRegistry& ClassRegistry::instance()
{
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const QString& progId, const QString& classId, Factory factory)
{
    // QHash::insert replaces whatever a key already held, so registering a name again overrides
    // its earlier class; an empty name files nothing.
    const Entry entry{progId, classId, std::move(factory)};
    if (!progId.isEmpty())
        m_byKey.insert(keyOf(progId), entry);
    if (!classId.isEmpty())
        m_byKey.insert(keyOf(classId), entry);
}

void ClassRegistry::registerNonCreatable(const QString& name, const QString& classId)
{
    registerClass(name, classId, Factory{});
}

void ClassRegistry::unregisterClass(const QString& progIdOrClassId)
{
    const Entry* entry = find(progIdOrClassId);
    if (!entry)
        return;
    // Copied first: removing the progId key frees the entry the pointer names, so reading its
    // classId afterwards would touch freed memory.
    const Entry copy = *entry;
    m_byKey.remove(keyOf(copy.progId));
    m_byKey.remove(keyOf(copy.classId));
}

bool ClassRegistry::isRegistered(const QString& progIdOrClassId) const
{
    return find(progIdOrClassId) != nullptr;
}

const ClassRegistry::Entry* ClassRegistry::find(const QString& name) const
{
    const auto it = m_byKey.constFind(keyOf(name));
    return it == m_byKey.cend() ? nullptr : &it.value();
}

ObjectPtr ClassRegistry::createObject(const QString& progIdOrClassId) const
{
    const Entry* entry = find(progIdOrClassId);
    if (!entry || !entry->factory)
        throw cannotCreate(progIdOrClassId);
    ObjectPtr object = entry->factory();
    if (!object)
        throw cannotCreate(progIdOrClassId);
    return object;
}

}  // namespace com
