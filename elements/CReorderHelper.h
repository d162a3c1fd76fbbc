#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <vector>

class QAbstractButton;
class QTreeWidget;
class QWidget;

namespace elements {

// Shows the rows of one parent in an order editor's list by their order value and moves the
// selected row one place up or down with the form's two buttons. A move swaps the order values
// of the two rows, found by their keys, in the helper's work copy and in the caller's live
// record set; the caller saves the live set. One class serves every order column: it is told
// the names of the order, key and description columns.
class CReorderHelper : public QObject {
    Q_OBJECT

public:
    CReorderHelper() = default;

    void SetOrderFieldName(const QString& name) { m_orderField = name; }
    void SetPKFieldName(const QString& name) { m_keyField = name; }
    void SetDescFieldName(const QString& name) { m_descField = name; }
    const QString& OrderFieldName() const { return m_orderField; }

    // Binds the helper to the form's controls cmdUp, cmdDown (buttons) and lvwView (list) and
    // handles the Click events of the two buttons from then on.
    void SetFormObject(QWidget& form);

    // Takes the caller's record set as the live set, copies its rows (from the first, as its
    // filter shows them) and fills the list; blnSetForm True allows moving. Always false.
    bool ReorderRecords(const adodb::RecordsetPtr& rsLiveStudentData, bool blnSetForm);

    // Moves the selected row one place up or down; nothing at the end it would leave.
    void MoveUp() { MoveSelected(-1); }
    void MoveDown() { MoveSelected(+1); }

private:
    // One row of the work copy: its current order value, the value it had when the list was
    // loaded, its key (trimmed) and description.
    struct WorkRow {
        std::int64_t order = 0;
        std::int64_t loadedOrder = 0;
        QString key;
        QString desc;
    };

    void FillWorkRs();
    void MoveSelected(int step);
    void MoveListItem(const QString& movedKey, const QString& otherKey);
    // Swaps the order values of the two live rows of these keys; both rows must be there.
    void SwapLiveOrders(const QString& firstKey, const QString& secondKey);
    void SortWorkRows();
    void ShowListItems(const QString& keyToSelect);
    void SetReorderForm();
    bool MovingAllowed() const;

    QString m_orderField = QStringLiteral("de_order");
    QString m_keyField = QStringLiteral("de_recid");
    QString m_descField = QStringLiteral("de_desc");
    QPointer<QAbstractButton> m_cmdUp;
    QPointer<QAbstractButton> m_cmdDown;
    QPointer<QTreeWidget> m_lvwView;
    adodb::RecordsetPtr m_live;
    std::vector<WorkRow> m_work;
    bool m_editable = false;
    bool m_firstFill = false;
};

}  // namespace elements
