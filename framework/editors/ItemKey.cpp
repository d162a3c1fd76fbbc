/*
 * Stores the item key and the record key on column 0 under two user roles: prefix "C" and record
 * key "42" store "C42" and "42", each read back whole.
 */
#include "framework/editors/ItemKey.h"

#include <QTreeWidgetItem>

namespace framework {

namespace {

constexpr int kItemKeyRole = Qt::UserRole;
constexpr int kRecordKeyRole = Qt::UserRole + 1;

}  // namespace

void SetItemKey(QTreeWidgetItem& item, const QString& prefix, const QString& recordKey)
{
    item.setData(0, kItemKeyRole, prefix + recordKey);
    item.setData(0, kRecordKeyRole, recordKey);
}

QString ItemKey(const QTreeWidgetItem& item)
{
    return item.data(0, kItemKeyRole).toString();
}

QString ItemRecordKey(const QTreeWidgetItem& item)
{
    return item.data(0, kRecordKeyRole).toString();
}

}  // namespace framework
