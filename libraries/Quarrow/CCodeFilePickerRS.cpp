/*
 * Copies record sets into string tables cached under their trimmed, upper-cased code type, and
 * lets the user pick a row of one table in the modal Code Files dialog. AddRS builds a table
 * through RecordsetToArray. GetCodeFile makes the type's table current, fills the list through
 * FillList or FillListName (both built on prepareList, ItemBatch and addItems), runs the dialog
 * and reads the chosen item back in pickSelectedItem. The dialog's signals reach the mFCode_ and
 * lvCode_ handlers, which share m_cancel and the sort state with the fill and pick steps.
 * GetInitVal and CodeTypeExist answer from the cache without showing anything.
 */
#include "libraries/Quarrow/CCodeFilePickerRS.h"

#include "libraries/Quarrow/frmMain.h"
#include "platform/ui/Twips.h"
#include "platform/ui/UiService.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>

namespace quarrow {

namespace {
// Each item keeps its key text under this role in column 0, where pickSelectedItem reads it back.
constexpr int KeyRole = Qt::UserRole;
constexpr int CodeColumnTwips = 1440;
// Column 0 takes the list width less this margin on every resize, which leaves room for the code
// column.
constexpr int DescriptionMarginTwips = 1800;
}  // namespace

// m_current starts as an empty table, so its row count can be read before any type has been found.
CCodeFilePickerRS::CCodeFilePickerRS()
    : m_current(std::make_shared<CArray>()), m_dialog(std::make_unique<frmMain>())
{
    QObject::connect(m_dialog.get(), &frmMain::OnOK, [this] { mFCode_OnOK(); });
    QObject::connect(m_dialog.get(), &frmMain::OnCancel, [this] { mFCode_OnCancel(); });
    QObject::connect(m_dialog.get(), &frmMain::OnResize, [this] { mFCode_OnResize(); });
    QTreeWidget* list = m_dialog->lvCode();
    list->header()->setSectionsClickable(true);
    // Header sections are 0-based; the handler takes a 1-based column and subtracts one again.
    QObject::connect(list->header(), &QHeaderView::sectionClicked, [this](int section) { lvCode_ColumnClick(section + 1); });
    // A double-click takes the same path as the OK button.
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, [this] { mFCode_OnOK(); });
}

CCodeFilePickerRS::~CCodeFilePickerRS() = default;

bool CCodeFilePickerRS::GetCodeFile(const QString& vCodeType, const QString& vKeyFld, const QString& vDisplayFlds,
                                    QString& vsRetCode, QString& vsRetDesc, bool& Cancel, const QString& sTitle,
                                    const std::optional<QString>& vaJoinFields)
{
    // With nothing cached the call ends here, leaving Cancel and both return strings as the caller
    // passed them.
    if (m_cache.isEmpty()) {
        notFound(vCodeType);
        return false;
    }
    m_keyColumn = vKeyFld;
    // Case is ignored here but blanks are not: " abc " finds nothing even when "ABC" is cached.
    const auto found = m_cache.constFind(vCodeType.toUpper());
    // A type that is not found leaves the previous current table in place.
    if (found != m_cache.cend())
        m_current = found.value();
    m_captions = vDisplayFlds.isEmpty() ? QStringList() : vDisplayFlds.split(QLatin1Char(','));
    // Return Nothing starts checked only for a table with no rows; while it stays checked, both
    // strings come back empty even after OK.
    m_dialog->chkReturnEmpty()->setChecked(m_current->ArRows() == 0);
    if (found == m_cache.cend()) {
        notFound(vCodeType);
        return false;
    }
    // Cleared before the dialog, so Cancel or an empty selection yields empty code, description
    // and Selected values.
    m_selection = Selection{};
    m_returnedCode.clear();
    m_returnedDesc.clear();

    try {
        // The title is stored on the cached table itself, because m_current shares that table with
        // the cache.
        m_current->SetTag(sTitle);
        ui::UiService& ui = ui::UiService::current();
        ui.processEvents();
        if (vaJoinFields)
            FillListName(*vaJoinFields);
        else
            FillList();
        ui.processEvents();
        // A blank or all-space title gives "Code Files"; " X " gives "Code Files - [ X ]",
        // untrimmed, since the tag holds sTitle as passed.
        m_dialog->setWindowTitle(sTitle.trimmed().isEmpty()
                                     ? QStringLiteral("Code Files")
                                     : QStringLiteral("Code Files - [") + m_current->Tag() + QLatin1Char(']'));
        // The dialog is centred over the window that is active at call time, unless that window is
        // the dialog itself.
        if (const QWidget* owner = QApplication::activeWindow(); owner && owner != m_dialog.get())
            m_dialog->move(owner->geometry().center() - m_dialog->rect().center());
        // Closing the window by its close box raises no button event: it counts as Cancel.
        m_cancel = true;
        ui.execDialog(*m_dialog);
        m_dialog->hide();
        // The handlers set m_cancel before hiding the dialog; it is read only after execDialog has
        // returned.
        Cancel = m_cancel;
        if (!m_cancel)
            pickSelectedItem();
        const bool returnNothing = m_dialog->chkReturnEmpty()->isChecked();
        vsRetCode = returnNothing ? QString() : m_returnedCode;
        vsRetDesc = returnNothing ? QString() : m_returnedDesc;
        // The result still reports OK when Return Nothing has blanked both strings.
        return !m_cancel;
    } catch (const com::ComError& error) {
        showError(error);
    } catch (const std::exception& error) {
        showError(com::ComError(com::errors::Unspecified, ClassName, QString::fromLocal8Bit(error.what())));
    }
    // Any caught failure, such as a duplicate key or a missing second alias, ends with both
    // strings empty and false; Cancel keeps the caller's value.
    vsRetCode.clear();
    vsRetDesc.clear();
    return false;
}

bool CCodeFilePickerRS::AddRS(adodb::RecordsetPtr& vRS, const QString& vCodeType, const QString& vDisplayFlds)
{
    // Because the key is trimmed and upper-cased, " abc " and "ABC" share one entry.
    const QString key = cacheKey(vCodeType);
    // take removes the entry, and it is put back under the same key whatever the copy does.
    std::shared_ptr<CArray> table = m_cache.take(key);
    if (!table)
        table = std::make_shared<CArray>();
    bool copied = false;
    try {
        if (vRS) {
            // table is replaced only after the copy returns, so a thrown std::exception leaves the
            // earlier or empty table in place; a null set also caches that table and reports
            // false.
            table = RecordsetToArray(*vRS, vDisplayFlds);
            copied = true;
        }
    } catch (const std::exception&) {
        // The type keeps the table it had; the host learns of the failure from the result only.
    }
    m_cache.insert(key, table);
    return copied;
}

std::shared_ptr<CArray> CCodeFilePickerRS::RecordsetToArray(adodb::Recordset& rs, const QString& displayFields)
{
    auto table = std::make_shared<CArray>();
    adodb::Fields& fields = rs.Fields();
    QStringList names;
    // Without display fields, every field is copied under its own name, and the table gets one
    // column more than the set has fields.
    if (displayFields.isEmpty()) {
        for (int i = 0; i < fields.Count(); ++i)
            names.append(fields.Item(i).Name());
        table->ArRedim(static_cast<std::int16_t>(fields.Count() + 1), 0);
        table->SetAlias(names.join(QLatin1Char(',')));
    } else {
        // With display fields, the column count is the set's field count whatever the list's
        // length; SetAlias raises 9 when the list names more.
        table->ArRedim(static_cast<std::int16_t>(fields.Count()), 0);
        table->SetAlias(displayFields);
        names = displayFields.split(QLatin1Char(','));
    }
    // The copy starts at the set's current record, wherever the host left it.
    std::int32_t row = 0;
    // Each record grows the table by one row before filling it: after three records ArRows() is 3
    // and rows 0 to 2 hold data. The loop leaves the set at EOF.
    while (!rs.IsEOF()) {
        table->ArRedimPreserve(row + 1);
        for (int j = 0; j < names.size(); ++j) {
            const sys::Variant value = fields.Item(names.at(j).trimmed()).Value();
            // A null in any copied field aborts the whole copy, and the half-built table is
            // dropped.
            if (value.isNull())
                throw com::ComError(com::errors::InvalidUseOfNull, ClassName);
            // Columns are filled 0-based in the order of names, each field looked up by its
            // trimmed name.
            table->ArAddItem(static_cast<std::int16_t>(j), row, value.toString());
        }
        ++row;
        rs.MoveNext();
    }
    return table;
}

void CCodeFilePickerRS::pickSelectedItem()
{
    const QList<QTreeWidgetItem*> selected = m_dialog->lvCode()->selectedItems();
    // With nothing selected, the values cleared in GetCodeFile stay empty.
    if (selected.isEmpty())
        return;
    const QTreeWidgetItem* item = selected.constFirst();
    m_returnedCode = item->text(1);
    m_returnedDesc = item->text(0);
    // The stored key is "Z" plus the key-column text, and mid(1) strips the prefix, so "Z001"
    // gives "001".
    m_selection = Selection{item->data(0, KeyRole).toString().mid(1), m_returnedCode, m_returnedDesc};
}

QStringList CCodeFilePickerRS::prepareList()
{
    const QStringList aliases = m_current->AliasFldsStr().split(QLatin1Char(','));
    QTreeWidget* list = m_dialog->lvCode();
    // Fewer than two captions leave the headers as they were.
    if (m_captions.size() >= 2) {
        QTreeWidgetItem* header = list->headerItem();
        header->setText(0, m_captions.at(0).trimmed());
        header->setText(1, m_captions.at(1).trimmed());
    }
    list->setColumnWidth(1, ui::twipsToPixels(CodeColumnTwips));
    // Clearing deletes the previous fill's items.
    list->clear();
    return aliases;
}

void CCodeFilePickerRS::addItems(const QList<QTreeWidgetItem*>& items)
{
    QTreeWidget* list = m_dialog->lvCode();
    list->insertTopLevelItems(0, items);
    // A sort the user chose by clicking a header is applied again to every new fill.
    if (m_sorted)
        list->sortItems(m_sortColumn, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The first row is made current, so OK without a click still returns a row.
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

namespace {
// Items of one fill; a key given twice stops the fill, as the list's keys must be unique.
class ItemBatch {
public:
    // Items still held when a fill throws are deleted here; after release the list owns them.
    ~ItemBatch() { qDeleteAll(m_items); }

    void add(const QString& key, const QString& description, const QString& code)
    {
        if (m_keys.contains(key))
            throw com::ComError(com::errors::KeyNotUnique, CCodeFilePickerRS::ClassName);
        m_keys.insert(key);
        auto* item = new QTreeWidgetItem(QStringList{description, code});
        item->setData(0, KeyRole, key);
        m_items.append(item);
    }

    // Hands the items over to the list, which then owns them.
    QList<QTreeWidgetItem*> release() { return std::exchange(m_items, {}); }

private:
    QList<QTreeWidgetItem*> m_items;
    QSet<QString> m_keys;
};

// The aliases come from splitting AliasFldsStr, which yields one empty element for a table without
// aliases, so index 0 never throws while index 1 throws for a table with fewer than two aliases.
QString aliasAt(const QStringList& aliases, int index)
{
    if (index >= aliases.size())
        throw com::ComError(com::errors::SubscriptOutOfRange, CCodeFilePickerRS::ClassName);
    return aliases.at(index).trimmed();
}
}  // namespace

void CCodeFilePickerRS::FillList()
{
    const QStringList aliases = prepareList();
    ItemBatch batch;
    const std::int32_t rows = m_current->ArRows();
    for (std::int32_t row = 0; row < rows; ++row) {
        // Column 0 shows alias 0's text untrimmed; column 1, the code, shows alias 1's text
        // trimmed.
        batch.add(QLatin1Char('Z') + m_current->AtIndex(m_keyColumn, row),
                  m_current->AtIndex(aliasAt(aliases, 0), row),
                  m_current->AtIndex(aliasAt(aliases, 1), row).trimmed());
    }
    addItems(batch.release());
}

void CCodeFilePickerRS::FillListName(const QString& sJoinFlds)
{
    const QStringList aliases = prepareList();
    // With no join fields, the text stays empty for every row.
    const QStringList joins = sJoinFlds.isEmpty() ? QStringList() : sJoinFlds.split(QLatin1Char(','));
    ItemBatch batch;
    const std::int32_t rows = m_current->ArRows();
    for (std::int32_t row = 0; row < rows; ++row) {
        QString text;
        if (joins.size() == 1) {
            text = m_current->AtIndex(joins.constFirst().trimmed(), row);
        } else {
            for (const QString& join : joins) {
                // With separator ", ", the values "Smith " then "Ann" give "Smith, Ann"; an empty
                // first value adds no separator and gives "Ann".
                text = text.trimmed();
                if (!text.isEmpty())
                    text += m_fieldSeparator;
                text += m_current->AtIndex(join.trimmed(), row);
            }
        }
        // Here the code column comes from alias 0, not from alias 1 as in FillList, and the
        // description is the joined text.
        batch.add(QLatin1Char('Z') + m_current->AtIndex(m_keyColumn, row), text.trimmed(),
                  m_current->AtIndex(aliasAt(aliases, 0), row).trimmed());
    }
    addItems(batch.release());
}

QString CCodeFilePickerRS::GetInitVal(const QString& sCodeType, const QString& sCode, const QString& sFieldSearchIn,
                                      const QString& sFldRet) const
{
    const std::shared_ptr<CArray> table = CodeTypeExist(sCodeType);
    if (!table)
        return {};
    std::int32_t row = -1;
    // The search text is upper-cased, though ArFind already ignores case, and the found row is not
    // passed on.
    return table->ArFind(sFieldSearchIn, sCode.toUpper(), sFldRet, row);
}

std::shared_ptr<CArray> CCodeFilePickerRS::CodeTypeExist(const QString& sCodeType, bool* bCodeExist) const
{
    // Unlike GetCodeFile, this look-up trims, so " abc " finds the "ABC" table.
    const auto found = m_cache.constFind(cacheKey(sCodeType));
    if (found == m_cache.cend())
        return nullptr;
    // A miss leaves bCodeExist untouched, so callers must set it beforehand.
    if (bCodeExist)
        *bCodeExist = true;
    return found.value();
}

void CCodeFilePickerRS::Remove(const QString& sCodeType)
{
    // Removing an absent type does nothing.
    m_cache.remove(cacheKey(sCodeType));
}

void CCodeFilePickerRS::notFound(const QString& codeType) const
{
    ui::UiService::current().msgBox(QStringLiteral("Cannot find ") + codeType + QStringLiteral(" in Collection"),
                                    ui::MsgBox::OKOnly | ui::MsgBox::Exclamation, ClassName);
}

void CCodeFilePickerRS::showError(const com::ComError& error) const
{
    // The source shown is always this class's name, not the error's own source.
    ui::UiService::current().msgBox(QStringLiteral("Error: %1 - %2\r\nSource: ").arg(error.number()).arg(error.description()) +
                                        ClassName,
                                    ui::MsgBox::OKOnly | ui::MsgBox::Exclamation, ClassName);
}

void CCodeFilePickerRS::mFCode_OnOK()
{
    // GetCodeFile reads this flag once the dialog has closed.
    m_cancel = false;
    m_dialog->hide();
}

void CCodeFilePickerRS::mFCode_OnCancel()
{
    m_cancel = true;
    m_dialog->hide();
}

void CCodeFilePickerRS::mFCode_OnResize()
{
    QTreeWidget* list = m_dialog->lvCode();
    list->setColumnWidth(0, list->width() - ui::twipsToPixels(DescriptionMarginTwips));
}

void CCodeFilePickerRS::lvCode_ColumnClick(int column)
{
    // The order flips on every click, also when another column is clicked.
    m_sortColumn = column - 1;
    // The first click on the first header sorts descending, because the flag starts false; the
    // next click, on any column, sorts ascending.
    m_sortDescending = !m_sortDescending;
    m_sorted = true;
    QTreeWidget* list = m_dialog->lvCode();
    const Qt::SortOrder order = m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder;
    list->header()->setSortIndicatorShown(true);
    list->header()->setSortIndicator(m_sortColumn, order);
    list->sortItems(m_sortColumn, order);
}

}  // namespace quarrow
