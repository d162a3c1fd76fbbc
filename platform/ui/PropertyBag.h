#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace ui {

// The container's store of a control's design-time properties: named entries kept in the order
// they were written, as a form file keeps them. Names compare without letter case.
class PropertyBag {
public:
    // Stores the value, unless a save default is given and the value equals it (same type and
    // value); a left-out entry reads back as the reader's default.
    void WriteProperty(const QString& name, const QVariant& value, const std::optional<QVariant>& saveDefault = std::nullopt)
    {
        remove(name);
        if (saveDefault && sameValue(value, *saveDefault))
            return;
        m_entries.append({name, value});
    }

    QVariant ReadProperty(const QString& name, const QVariant& loadDefault) const
    {
        for (const auto& [entryName, value] : m_entries) {
            if (entryName.compare(name, Qt::CaseInsensitive) == 0)
                return value;
        }
        return loadDefault;
    }

    bool contains(const QString& name) const
    {
        for (const auto& entry : m_entries) {
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    QStringList names() const
    {
        QStringList result;
        for (const auto& entry : m_entries)
            result.append(entry.first);
        return result;
    }

    // The bag as the container saves it, and back.
    QByteArray toBytes() const
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << qint32(m_entries.size());
        for (const auto& [name, value] : m_entries)
            out << name << value;
        return bytes;
    }

    static PropertyBag fromBytes(const QByteArray& bytes)
    {
        PropertyBag bag;
        QDataStream in(bytes);
        qint32 count = 0;
        in >> count;
        for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
            QString name;
            QVariant value;
            in >> name >> value;
            if (in.status() == QDataStream::Ok)
                bag.m_entries.append({name, value});
        }
        return bag;
    }

    static bool sameValue(const QVariant& a, const QVariant& b)
    {
        return a.metaType() == b.metaType() && a == b;
    }

private:
    void remove(const QString& name)
    {
        m_entries.removeIf([&](const auto& entry) { return entry.first.compare(name, Qt::CaseInsensitive) == 0; });
    }

    QList<std::pair<QString, QVariant>> m_entries;
};

}  // namespace ui
