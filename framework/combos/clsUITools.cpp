/*
 * Stateless helpers for forms. Every record-set filler builds a RowFill naming its combo boxes,
 * its id list and the functions that turn the current row into a line and an id. It hands that to
 * fillRows, which clears the targets, then writes the first line and one line and id per row under
 * the error trap. The array and combo searches share sameText, and the typing aids work on a text
 * box after each change.
 */
#include "framework/combos/clsUITools.h"

#include "framework/values/DateConversion.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace framework {

namespace {

// Class name reported by the raised errors and the trapped fills.
const QString kClassName = QStringLiteral("clsUITools");

// Key code of Backspace, which the typing aids let through or skip.
constexpr int kBackspace = 8;

[[noreturn]] void raiseInvalidUseOfNull()
{
    throw com::ComError(com::errors::InvalidUseOfNull, kClassName);
}

[[noreturn]] void raiseSubscriptOutOfRange()
{
    throw com::ComError(com::errors::SubscriptOutOfRange, kClassName);
}

// Trims both sides and ignores case: " abc " equals "ABC".
bool sameText(const QString& left, const QString& right)
{
    return left.trimmed().compare(right.trimmed(), Qt::CaseInsensitive) == 0;
}

// Raises SubscriptOutOfRange for a column the row lacks, so a short row reports the error instead
// of reading past the list.
const QString& entryAt(const QStringList& row, int column)
{
    if (column < 0 || column >= row.size())
        raiseSubscriptOutOfRange();
    return row.at(column);
}

// A field's value as text; Null gives the empty text.
QString textOf(adodb::Recordset& rs, const QString& field)
{
    return rs.Fields()[field].Value().toString();
}

// What one filler puts into its combo boxes and id array for every row.
struct RowFill {
    QList<QComboBox*> combos;
    QStringList* ids = nullptr;
    QString firstLine;
    bool fullCombo = false;
    bool keepPosition = false;
    std::function<QString(adodb::Recordset&)> line;  // unused without combo boxes
    std::function<QString(adodb::Recordset&)> id;    // unused without an id array
};

// Every filler: the combo boxes cleared, "No Records" for a set without rows, else the first
// line and one line per row, each line's id at the same index. A failure goes to the trap and
// leaves what was filled so far; on the trap's request the fill starts again from where it
// first started, so a retried fill with keepPosition loses no rows.
void fillRows(adodb::Recordset& rs, const RowFill& fill, const QString& procedure)
{
    // Taken once, before the trap, so every retry restarts from the same row even after the loop
    // has moved the cursor; without keepPosition it is 1, the first row.
    const std::int64_t start = fill.keepPosition ? rs.AbsolutePosition() : 1;
    runTrapped(procedure, kClassName, false, [&] {
        // Clearing at the start of each attempt keeps a retried fill from adding its lines twice.
        for (QComboBox* cbo : fill.combos)
            cbo->clear();
        if (fill.ids)
            fill.ids->clear();
        if (HasNoRows(rs)) {
            for (QComboBox* cbo : fill.combos)
                cbo->addItem(clsUITools::NoRecords);
            // The empty id keeps line and id indexes aligned with "No Records".
            if (fill.ids)
                fill.ids->append(QString());
            return true;
        }
        if (!fill.fullCombo) {
            for (QComboBox* cbo : fill.combos)
                cbo->addItem(fill.firstLine);
            if (fill.ids)
                fill.ids->append(QString());
        }
        // MoveFirst, then start - 1 steps, reaches the saved row: a start of 3 moves forward
        // twice. A start below 1 leaves the cursor where it stands.
        if (start >= 1) {
            rs.MoveFirst();
            for (std::int64_t row = 1; row < start; ++row)
                rs.MoveNext();
        }
        while (!rs.IsEOF()) {
            // Both read before either is added, so the lines and the ids stay aligned.
            const QString line = fill.combos.isEmpty() ? QString() : fill.line(rs);
            const QString id = fill.ids ? fill.id(rs) : QString();
            for (QComboBox* cbo : fill.combos)
                cbo->addItem(line);
            if (fill.ids)
                fill.ids->append(id);
            rs.MoveNext();
        }
        return true;
    });
}

// "Last, First", each part trimmed.
std::function<QString(adodb::Recordset&)> nameLine(const QString& lastField, const QString& firstField)
{
    // For "Smith " and " Ann" this gives "Smith, Ann".
    return [=](adodb::Recordset& rs) {
        return textOf(rs, lastField).trimmed() + QStringLiteral(", ") + textOf(rs, firstField).trimmed();
    };
}

std::function<QString(adodb::Recordset&)> fieldText(const QString& field, bool trimmed)
{
    return [=](adodb::Recordset& rs) { return trimmed ? textOf(rs, field).trimmed() : textOf(rs, field); };
}

// Appends "-" when the trimmed text has reached one of the group lengths and moves the caret
// behind it; Backspace and no key add nothing, so the user can delete a dash.
void appendGroupDash(QLineEdit& box, int lastKey, std::initializer_list<int> lengths)
{
    if (lastKey == kBackspace || lastKey == 0)
        return;
    // The length counts the trimmed text while the dash goes onto the untrimmed text: for "123" in
    // a box with groups {3, 6}, the text becomes "123-".
    const int length = static_cast<int>(box.text().trimmed().size());
    if (std::find(lengths.begin(), lengths.end(), length) == lengths.end())
        return;
    box.setText(box.text() + QLatin1Char('-'));
    // Moves the caret to the end without selecting, so typing continues after the dash.
    box.end(false);
}

// A date text as "mm/dd/yy"; a text that holds no date stays as it is.
QString shortDate(const QString& text)
{
    const QDateTime date = DateConversion::parse(text);
    return date.isValid() ? DateConversion::format(date.date(), false) : text;
}

}  // namespace

void SelectComboLine(QComboBox& cbo, int index)
{
    // Checking first raises 380 for a line outside 0..count-1 instead of letting setCurrentIndex
    // act on it.
    if (index < 0 || index >= cbo.count())
        throw com::ComError(com::errors::InvalidPropertyValue, kClassName);
    cbo.setCurrentIndex(index);
}

const QString clsUITools::NoRecords = QStringLiteral("No Records");

void clsUITools::FillInComboOnly(adodb::Recordset& rs, QComboBox& cbo, const QString& rsField, bool blnFullCombo,
                                 bool blnMultiRs) const
{
    // No id list and no id function; line is set below because it must raise for Null.
    RowFill fill{{&cbo}, nullptr, QString(), blnFullCombo, blnMultiRs, nullptr, nullptr};
    fill.line = [rsField](adodb::Recordset& set) {
        const sys::Variant value = set.Fields()[rsField].Value();
        // A Null raises inside the trap, ending the fill; the lines added for earlier rows stay.
        if (value.isNull())
            raiseInvalidUseOfNull();
        return value.toString();
    };
    fillRows(rs, fill, QStringLiteral("FillInComboOnly"));
}

void clsUITools::FillInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& shownField,
                                  const QString& storedField, bool blnFullCombo, const QString& firstLine,
                                  bool blnMultiRs) const
{
    // blnMultiRs is passed on as keepPosition.
    fillRows(rs,
             {{&cbo}, &ids, firstLine, blnFullCombo, blnMultiRs, fieldText(shownField, true),
              fieldText(storedField, false)},
             QStringLiteral("FillInArrayCombo"));
}

void clsUITools::NameInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& lastField,
                                  const QString& firstField, const QString& storedField, bool blnFullCombo,
                                  bool blnMultiRs) const
{
    fillRows(rs,
             {{&cbo}, &ids, QString(), blnFullCombo, blnMultiRs, nameLine(lastField, firstField),
              fieldText(storedField, true)},
             QStringLiteral("NameInArrayCombo"));
}

void clsUITools::NameInComboOnly(adodb::Recordset& rsParm, QComboBox& cbo, const QString& fldLast,
                                 const QString& fldFirst, bool blnFullCombo, bool blnMultiRs) const
{
    fillRows(rsParm, {{&cbo}, nullptr, QString(), blnFullCombo, blnMultiRs, nameLine(fldLast, fldFirst), nullptr},
             QStringLiteral("NameInComboOnly"));
}

void clsUITools::FillInArrayOnly(adodb::Recordset& rs, QStringList& ids, const QString& storedField,
                                 bool blnFullCombo, bool blnMultiRs) const
{
    // With no combo boxes, fillRows never calls the line function, so it can be null.
    fillRows(rs, {{}, &ids, QString(), blnFullCombo, blnMultiRs, nullptr, fieldText(storedField, false)},
             QStringLiteral("FillInArrayOnly"));
}

void clsUITools::FillInMultiArrayCombo(adodb::Recordset& rs, const QList<QComboBox*>& combos, QStringList& ids,
                                       const QString& shownField, const QString& storedField, bool blnFullCombo,
                                       bool blnMultiRs) const
{
    // Each row's line is read once and added to every combo box in the list.
    fillRows(rs,
             {combos, &ids, QString(), blnFullCombo, blnMultiRs, fieldText(shownField, true),
              fieldText(storedField, true)},
             QStringLiteral("FillInMultiArrayCombo"));
}

void clsUITools::MoreInArrayCombo(adodb::Recordset& rs, QComboBox& cbo, QStringList& ids, const QString& fieldNames,
                                  const QString& storedField, const QString& separator, bool blnFullCombo,
                                  const QString& firstLine, bool blnMultiRs) const
{
    // Splitting "last, first" gives "last" and "first" after trimming the names; the values
    // themselves are joined untrimmed.
    QStringList fields = fieldNames.split(QLatin1Char(','));
    for (QString& field : fields)
        field = field.trimmed();
    const auto line = [fields, separator](adodb::Recordset& set) {
        QStringList values;
        for (const QString& field : fields)
            values << textOf(set, field);
        return values.join(separator);
    };
    fillRows(rs, {{&cbo}, &ids, firstLine, blnFullCombo, blnMultiRs, line, fieldText(storedField, true)},
             QStringLiteral("MoreInArrayCombo"));
}

void clsUITools::ArrayInCombo(const TextTable& table, QComboBox& cbo, const QString& firstLine, int column) const
{
    cbo.clear();
    cbo.addItem(firstLine);
    for (const QStringList& row : table)
        cbo.addItem(entryAt(row, column).trimmed());
    SelectComboLine(cbo, 0);
}

void clsUITools::PutInCombo(const QStringList& entries, QComboBox& cbo) const
{
    cbo.clear();
    for (const QString& entry : entries)
        cbo.addItem(entry.trimmed());
    SelectComboLine(cbo, 0);
}

void clsUITools::FullFilterCombo(adodb::Recordset& rsParm, const QString& strComboField, QComboBox& cbo) const
{
    cbo.clear();
    // Only the no-row branch selects a line; with rows the method returns right after the loop,
    // leaving the selection as the filling left it.
    if (rsParm.RecordCount() > 0) {
        for (rsParm.MoveFirst(); !rsParm.IsEOF(); rsParm.MoveNext())
            cbo.addItem(textOf(rsParm, strComboField).trimmed());
        return;
    }
    cbo.addItem(NoRecords);
    SelectComboLine(cbo, 0);
}

void clsUITools::FillByCombo(QComboBox& cboByToFill, bool blnFilterByIep, bool blnTransFilter) const
{
    cboByToFill.clear();
    cboByToFill.addItem(QStringLiteral("All Records"));
    if (blnFilterByIep)
        cboByToFill.addItem(QStringLiteral("IEP Date"));
    if (blnTransFilter)
        cboByToFill.addItem(QStringLiteral("Weekdays"));
    cboByToFill.addItem(QStringLiteral("School Year"));
}

int clsUITools::FindInArray(const QStringList& entries, const QString& value) const
{
    // Linear scan; the first match wins when entries repeat.
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const QString& entry) { return sameText(entry, value); });
    return found == entries.end() ? -1 : static_cast<int>(found - entries.begin());
}

bool clsUITools::IsInArray(const QStringList& entries, const QString& value) const
{
    return FindInArray(entries, value) >= 0;
}

int clsUITools::GetArrayIndex(const QStringList& entries, const QString& value) const
{
    return FindInArray(entries, value);
}

bool clsUITools::IsInMultiDArray(const TextTable& table, const QString& value, int column) const
{
    // A row shorter than the column raises inside the trap, under the class name plus " - ".
    return runTrapped(QStringLiteral("IsInMultiDArray"), kClassName + QStringLiteral(" - "), false, [&] {
        return std::any_of(table.begin(), table.end(),
                           [&](const QStringList& row) { return sameText(entryAt(row, column), value); });
    });
}

int clsUITools::FindInCombo(const QComboBox& cboToLook, const QString& strTextToFind) const
{
    for (int line = 0; line < cboToLook.count(); ++line)
        if (sameText(cboToLook.itemText(line), strTextToFind))
            return line;
    return -1;
}

int clsUITools::GetComboIndex(const QComboBox& cbo, const QString& strYearToLookFor) const
{
    const int line = cbo.findText(strYearToLookFor, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return std::max(line, 0);
}

int clsUITools::GetDateComboIndex(const QComboBox& cbo, const QString& strYearToLookFor) const
{
    if (strYearToLookFor.isEmpty())
        return 0;
    // Both sides go through shortDate, so two texts writing the same day in different forms match,
    // and texts holding no date are compared as written.
    const QString wanted = shortDate(strYearToLookFor);
    for (int line = 0; line < cbo.count(); ++line)
        if (shortDate(cbo.itemText(line)) == wanted)
            return line;
    return 0;
}

int clsUITools::ListIdx(int intListIndex) const
{
    return intListIndex == -1 ? 0 : intListIndex;
}

void clsUITools::TxtSSNChange(QLineEdit& txtSSNum, int intLastKey) const
{
    appendGroupDash(txtSSNum, intLastKey, {3, 6});
}

void clsUITools::GlAccChange(QLineEdit& txtGlAcc, int intLastKey) const
{
    // Groups of four: the dash goes after lengths 4, 9, 14 and 19, each length counting the
    // earlier dashes.
    appendGroupDash(txtGlAcc, intLastKey, {4, 9, 14, 19});
}

void clsUITools::NumberBoxChange(QLineEdit& txtNumber, int intLastKey) const
{
    // Uses the same grouping as a GL account.
    GlAccChange(txtNumber, intLastKey);
}

int clsUITools::GetKeyPress(int intKeyAscii) const
{
    const bool passes = intKeyAscii == kBackspace || (intKeyAscii >= '0' && intKeyAscii <= '9') || intKeyAscii == '?';
    return passes ? intKeyAscii : 0;
}

int clsUITools::NumberBoxKeyPress(int& intKeyAscii, bool /*blnWholeNumber*/) const
{
    const bool passes = intKeyAscii == kBackspace || intKeyAscii == '.' || (intKeyAscii >= '0' && intKeyAscii <= '9');
    if (!passes)
        intKeyAscii = 0;
    // Returns the same value it leaves in intKeyAscii.
    return intKeyAscii;
}

QString clsUITools::GetPhoneNumber(const QString& strPhoneNumber, const QString& strReturnIfEmpty) const
{
    // Blank means empty after trimming, so all-blank input returns strReturnIfEmpty untouched.
    if (strPhoneNumber.trimmed().isEmpty())
        return strReturnIfEmpty;
    QString digits = strPhoneNumber;
    // Only these four characters are stripped; letters or dots stay and take positions.
    for (const QChar removed : {u' ', u'(', u')', u'-'})
        digits.remove(removed);
    constexpr int positions = 10;
    // A short number is padded with blanks on the left: "555-1234" becomes "5551234", then "
    // 5551234", giving "(   )555-1234".
    if (digits.size() < positions)
        digits.prepend(QString(positions - digits.size(), u' '));
    // The pattern fills its positions from the right; what is left over stands before it.
    const QString extra = digits.left(digits.size() - positions);
    // For eleven digits "15551234567", the extra is "1" and the result "1(555)123-4567".
    const QString number = digits.right(positions);
    return extra + QLatin1Char('(') + number.left(3) + QLatin1Char(')') + number.mid(3, 3) + QLatin1Char('-')
           + number.mid(6);
}

QString clsUITools::ConvertStringToNumber(const QString& strNumber) const
{
    return basApplication::NumberOrZero(strNumber);
}

QString clsUITools::PutInField(const QStringList& entries, int index) const
{
    // Negative and too-large indexes both give the empty text.
    return index >= 0 && index < entries.size() ? entries.at(index) : QString();
}

QString clsUITools::GetListFromArray(const QStringList& entries) const
{
    QStringList kept;
    for (const QString& entry : entries) {
        const QString text = entry.trimmed();
        // Empty entries are dropped only until the first kept one: ["", " a", "", "b "] gives
        // "a,,b".
        if (!kept.isEmpty() || !text.isEmpty())
            kept << text;
    }
    return kept.join(QLatin1Char(','));
}

void clsUITools::ToolbarMenuItem(QAction& mnuItem, QAction& tlbButton, bool blnEnabled) const
{
    // The menu item and the toolbar button get the same state.
    mnuItem.setEnabled(blnEnabled);
    tlbButton.setEnabled(blnEnabled);
}

void clsUITools::ExpandTree(QTreeWidget& tvwToCollapse, bool blnExpand) const
{
    // The iterator walks every item of the tree, children included, not just the top level.
    for (QTreeWidgetItemIterator node(&tvwToCollapse); *node; ++node)
        (*node)->setExpanded(blnExpand);
}

}  // namespace framework
