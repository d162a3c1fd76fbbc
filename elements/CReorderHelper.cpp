/*
 * Keeps a work copy of the live record set's rows (current order, order at load, key, description)
 * sorted by order value, and draws it into lvwView. SetFormObject must run first: it finds the
 * list and buttons and connects the buttons to MoveUp and MoveDown. ReorderRecords takes the live
 * set and the mode, then fills the copy and the list. Each move swaps two neighbours' order
 * values, first in the live set and then in the copy, then re-sorts and redraws with the moved row
 * selected. Failures are trapped or reported under the class name.
 */
#include "elements/CReorderHelper.h"

#include "framework/state/ControlColor.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/editors/ItemKey.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/system/NumericText.h"

#include <QAbstractButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace elements {

namespace {

const QString kClassName = QStringLiteral("CReorderHelper");

using framework::TrimmedFieldText;

// A row's order value as a whole number; a row without one cannot be placed.
std::int64_t OrderValue(adodb::Recordset& rs, const QString& name)
{
    // Empty or non-numeric text throws TypeMismatch and ends the fill. A fractional value is
    // rounded half away from zero, so 2.5 becomes 3.
    const QString text = TrimmedFieldText(rs, name);
    if (!sys::NumericText::isNumeric(text))
        throw com::ComError(com::errors::TypeMismatch, kClassName);
    return std::llround(sys::NumericText::value(text));
}

template <class Control>
Control* Child(QWidget& form, const char* name)
{
    // Each control is looked up by object name. A missing one throws ItemNotFound, so when cmdUp
    // is missing, cmdDown is already bound and lvwView is not.
    auto* const control = form.findChild<Control*>(QLatin1String(name));
    if (!control)
        throw com::ComError(com::errors::ItemNotFound, kClassName);
    return control;
}

}  // namespace

void CReorderHelper::SetFormObject(QWidget& form)
{
    m_cmdDown = Child<QAbstractButton>(form, "cmdDown");
    m_cmdUp = Child<QAbstractButton>(form, "cmdUp");
    m_lvwView = Child<QTreeWidget>(form, "lvwView");
    connect(m_cmdUp, &QAbstractButton::clicked, this, &CReorderHelper::MoveUp);
    connect(m_cmdDown, &QAbstractButton::clicked, this, &CReorderHelper::MoveDown);
}

bool CReorderHelper::ReorderRecords(const adodb::RecordsetPtr& rsLiveStudentData, bool blnSetForm)
{
    // Mode and live set are stored before the fill, so they stay set even when the fill fails.
    m_editable = blnSetForm;
    m_live = rsLiveStudentData;
    const bool filled = framework::runTrapped(QStringLiteral("ReorderRecords"), kClassName, false, [&] {
        // Cleared first, so a reload replaces the copy instead of adding to it.
        m_work.clear();
        FillWorkRs();
        return true;
    });
    // Part of the rows cannot be reordered among themselves: a failed fill lists none.
    if (!filled)
        m_work.clear();
    // m_firstFill stops this first draw from taking focus; later redraws after a move do take it.
    m_firstFill = true;
    ShowListItems(m_work.empty() ? QString() : m_work.front().key);
    m_firstFill = false;
    // The result is always false.
    return false;
}

void CReorderHelper::FillWorkRs()
{
    // A null live set or one without rows leaves the copy empty.
    if (!m_live || framework::HasNoRows(*m_live))
        return;
    adodb::Recordset& live = *m_live;
    for (live.MoveFirst(); !live.IsEOF(); live.MoveNext()) {
        const std::int64_t order = OrderValue(live, m_orderField);
        m_work.push_back({order, order, TrimmedFieldText(live, m_keyField), TrimmedFieldText(live, m_descField)});
    }
    // The cursor goes back to the first row after the walk.
    live.MoveFirst();
    SortWorkRows();
}

void CReorderHelper::SortWorkRows()
{
    // Stable: rows of one order value keep their places among themselves.
    std::stable_sort(m_work.begin(), m_work.end(),
                     [](const WorkRow& left, const WorkRow& right) { return left.order < right.order; });
}

bool CReorderHelper::MovingAllowed() const
{
    // A single row has nowhere to move, and browsing allows no moves at all.
    return m_editable && m_work.size() >= 2;
}

void CReorderHelper::MoveSelected(int step)
{
    if (!m_lvwView || !MovingAllowed())
        return;
    QTreeWidgetItem* const selected = m_lvwView->currentItem();
    if (!selected)
        return;
    // For example, Up on the top row gives -1 and Down on the last row gives the row count, and
    // both are ignored.
    const int other = m_lvwView->indexOfTopLevelItem(selected) + step;
    if (other < 0 || other >= m_lvwView->topLevelItemCount())
        return;
    // The keys come from the list items, which ShowListItems tags with SetItemKey.
    MoveListItem(framework::ItemRecordKey(*selected), framework::ItemRecordKey(*m_lvwView->topLevelItem(other)));
}

void CReorderHelper::MoveListItem(const QString& movedKey, const QString& otherKey)
{
    framework::runReported(QStringLiteral("MoveListItem"), kClassName, [&] {
        // A key with no work row throws NoCurrentRecord before anything changes.
        const auto row = [&](const QString& key) {
            const auto found =
                std::find_if(m_work.begin(), m_work.end(), [&](const WorkRow& work) { return work.key == key; });
            if (found == m_work.end())
                throw com::ComError(com::errors::NoCurrentRecord, kClassName);
            return found;
        };
        const auto moved = row(movedKey);
        const auto other = row(otherKey);
        // The live set first: when it refuses, the work copy stays as the live set is.
        SwapLiveOrders(movedKey, otherKey);
        // For example, A with order 2 and B with order 3 become A 3 and B 2, and the sort puts B
        // before A. loadedOrder stays as it was, so the second column still shows the order at
        // load.
        std::swap(moved->order, other->order);
        SortWorkRows();
    });
    // Runs outside the reported step, so the list is redrawn even after a failed move.
    ShowListItems(movedKey);
}

void CReorderHelper::SwapLiveOrders(const QString& firstKey, const QString& secondKey)
{
    if (!m_live || framework::HasNoRows(*m_live))
        throw com::ComError(com::errors::NoCurrentRecord, kClassName);
    adodb::Recordset& live = *m_live;
    std::int64_t first = -1;
    std::int64_t second = -1;
    // Walks every live row and compares the trimmed keys against both wanted keys.
    for (live.MoveFirst(); !live.IsEOF(); live.MoveNext()) {
        const QString key = TrimmedFieldText(live, m_keyField);
        if (key == firstKey)
            first = live.AbsolutePosition();
        else if (key == secondKey)
            second = live.AbsolutePosition();
    }
    if (first < 0 || second < 0)
        throw com::ComError(com::errors::NoCurrentRecord, kClassName);
    // Puts the cursor on the given position and returns that row's order field.
    const auto orderAt = [&](std::int64_t position) -> adodb::Field& {
        live.SetAbsolutePosition(position);
        return live.Fields().Item(m_orderField);
    };
    // Both values are read before either is written.
    const sys::Variant firstValue = orderAt(first).Value();
    const sys::Variant secondValue = orderAt(second).Value();
    orderAt(first).SetValue(secondValue);
    live.Update();
    // If the second row's update throws, the first row gets its old value back and the error is
    // rethrown.
    try {
        orderAt(second).SetValue(firstValue);
        live.Update();
    } catch (const com::ComError&) {
        // Both rows change or neither.
        orderAt(first).SetValue(firstValue);
        live.Update();
        throw;
    }
    // The cursor goes back to the first row once both rows are written.
    live.MoveFirst();
}

void CReorderHelper::ShowListItems(const QString& keyToSelect)
{
    if (!m_lvwView)
        return;
    QTreeWidget& list = *m_lvwView;
    list.clear();
    // A failure in SetReorderForm is trapped, and the rows are still drawn.
    framework::runTrapped(QStringLiteral("SetReorderForm"), kClassName, false, [&] {
        SetReorderForm();
        return true;
    });
    QTreeWidgetItem* toSelect = nullptr;
    for (const WorkRow& row : m_work) {
        // The columns are the current order, the order at load, and the description.
        auto* const item =
            new QTreeWidgetItem(&list, {QString::number(row.order), QString::number(row.loadedOrder), row.desc});
        framework::SetItemKey(*item, QStringLiteral("Z"), row.key);
        // The first row with a matching key is selected. An empty key, or one that is not found,
        // selects the top row.
        if (!toSelect && row.key == keyToSelect)
            toSelect = item;
    }
    if (list.topLevelItemCount() > 0)
        list.setCurrentItem(toSelect ? toSelect : list.topLevelItem(0));
    if (!m_firstFill)
        list.setFocus();
}

void CReorderHelper::SetReorderForm()
{
    const bool allowed = MovingAllowed();
    // While browsing the list stays enabled for viewing; while editing it is enabled only when
    // moves are possible.
    m_lvwView->setEnabled(m_editable ? allowed : true);
    framework::setControlBackColor(*m_lvwView, allowed ? glngEditBackColor : glngViewBackColor);
    // A button that was never found stays null and is skipped.
    for (QAbstractButton* button : {m_cmdUp.data(), m_cmdDown.data()})
        if (button)
            button->setEnabled(allowed);
}

}  // namespace elements
