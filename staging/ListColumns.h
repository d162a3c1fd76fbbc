#pragma once

#include <initializer_list>

class QTreeWidget;

namespace staging {

// Sets a list's column widths from their widths in twips, each at least as wide as its header
// text, so that no header reads cut off.
void SetListColumnWidths(QTreeWidget& list, std::initializer_list<int> twips);

}  // namespace staging
