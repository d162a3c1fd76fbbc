#pragma once

#include <QString>

class QTreeWidgetItem;

namespace framework {

// The key of a list item or tree node as the editors write it ("Z", "T" or "C" followed by the
// record's key, a key beginning with "N" for the nothing-found node) and, beside it, the record
// key it stands for, so no code cuts a key out of the item key by position.
void SetItemKey(QTreeWidgetItem& item, const QString& prefix, const QString& recordKey);
QString ItemKey(const QTreeWidgetItem& item);
QString ItemRecordKey(const QTreeWidgetItem& item);

}  // namespace framework
