/*
 * The list-widget procedures of basApplication: the delete question built from the current row,
 * and collapsing a list's headers to one.
 */
#include "framework/basApplicationWidgets.h"

#include "framework/ErrorTrapHook.h"
#include "framework/basApplication.h"
#include "platform/component/ComError.h"

#include <QHeaderView>
#include <QStringList>
#include <QTreeWidget>

namespace framework::basApplication {

namespace {

const QString kModule = QStringLiteral("basApplication");

}  // namespace

QString GetDeleteMessage(const QTreeWidget& list, std::int16_t columnsToShow)
{
    const QTreeWidgetItem* item = list.currentItem();
    if (!item)
        throw com::ComError(91, kModule + QStringLiteral(".GetDeleteMessage"),
                            QStringLiteral("Object variable or With block variable not set"));
    // Headers and row texts are gathered side by side, one entry per column, so DeleteMessageText
    // can pair them by position.
    QStringList headers;
    QStringList texts;
    for (int column = 0; column < list.columnCount(); ++column) {
        headers << list.headerItem()->text(column);
        texts << item->text(column);
    }
    return DeleteMessageText(headers, texts, columnsToShow);
}

void RemoveListViewHeaders(QTreeWidget& list, const QString& header)
{
    // Through runReported, a failure goes to the error trap and the step ends without being tried
    // again.
    runReported(QStringLiteral("RemoveListViewHeaders"), kModule, [&] {
        list.setColumnCount(1);
        list.setHeaderLabels({header});
        list.header()->resizeSection(0, list.width());
    });
}

}  // namespace framework::basApplication
