#pragma once

#include "framework/editors/ItemKey.h"

#include <QLatin1Char>
#include <QStringList>
#include <QTreeWidget>

namespace enginetest {

// The list of a run dialog (import or export) as its tests read and tick it.

// Each item as its key followed by the texts of its columns, joined by "|".
template <typename Form>
QStringList Items(const Form& form)
{
    QStringList items;
    const QTreeWidget& list = *form.ui.lvwView;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& item = *list.topLevelItem(i);
        QStringList texts{framework::ItemKey(item)};
        for (int column = 0; column < list.columnCount(); ++column)
            texts << item.text(column);
        items << texts.join(QLatin1Char('|'));
    }
    return items;
}

template <typename Form>
void Tick(Form& form, int row)
{
    form.ui.lvwView->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

}  // namespace enginetest
