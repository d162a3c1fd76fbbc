// The record-set filter: criteria texts compiled and evaluated against a small fabricated set,
// and the terms the criteria builder writes. The input's first line is a criteria text; its
// second line a value, which one row holds as text, number and date; its third a field name.
// Any criteria text either filters or is refused with an error; a term the builder writes for a
// value finds the row holding that value, whatever quotes or brackets it holds, and no row holding
// another: beside the value's own row the set holds its near miss (the text with one more
// character, the next number toward zero, the next day), a fixed row and a row of Nulls.
#include "fuzz/support/FuzzCheck.h"
#include "platform/adodb/recordset/FilterCriteria.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumericText.h"

#include <QSet>
#include <QStringList>
#include <cmath>

namespace {

using adodb::DataTypeEnum;
using adodb::FilterCriteria;

constexpr int kNameWidth = 40;
// The rows of the set, by their ROWNO.
constexpr int kOwnRow = 1, kNearRow = 2, kFixedRow = 3, kNullRow = 4;

adodb::RecordsetPtr MakeSet(const QString& fieldName)
{
    auto set = std::make_shared<adodb::Recordset>();
    const int nullable = static_cast<int>(adodb::FieldAttributeEnum::IsNullable);
    set->Fields().Append(QStringLiteral("NAME"), DataTypeEnum::Char, kNameWidth, nullable);
    set->Fields().Append(QStringLiteral("AMOUNT"), DataTypeEnum::Double, 8, nullable);
    set->Fields().Append(QStringLiteral("BORN"), DataTypeEnum::DBDate, 8, nullable);
    set->Fields().Append(QStringLiteral("ROWNO"), DataTypeEnum::Integer, 4, nullable);
    if (!fieldName.isEmpty())
        set->Fields().Append(fieldName, DataTypeEnum::Char, kNameWidth, nullable);
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->Open();
    return set;
}

// The rows (by ROWNO) a filter keeps.
QSet<int> Kept(adodb::Recordset& set, const QString& criteria)
{
    set.SetFilter(criteria);
    QSet<int> kept;
    if (!(set.IsBOF() && set.IsEOF())) {
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
            kept.insert(static_cast<int>(set.Fields()[QStringLiteral("ROWNO")].Value().toInt64()));
    }
    set.SetFilter(QString());
    return kept;
}

// Whether two texts are the same to a filter: trailing blanks and case aside.
bool SameText(const QString& a, const QString& b)
{
    const auto trimmed = [](const QString& text) {
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == u' ')
            --end;
        return QStringView(text).first(end);
    };
    return trimmed(a).compare(trimmed(b), Qt::CaseInsensitive) == 0;
}

// A text the filter must tell from the value: one character more, or its last one changed.
QString NearMiss(const QString& value)
{
    if (value.size() < kNameWidth)
        return value + QLatin1Char('x');
    const QChar other = SameText(value.right(1), QStringLiteral("x")) ? QLatin1Char('y') : QLatin1Char('x');
    return value.left(kNameWidth - 1) + other;
}

// A term keeps the rows holding its value, and only they.
void RequireKeeps(adodb::Recordset& set, const QString& term, const QSet<int>& holding, const char* misses,
                  const char* keepsOther, const QString& detail)
{
    const QSet<int> kept = Kept(set, term);
    const QString shown = detail + QStringLiteral(" term ") + term;
    fuzz::Require(kept.contains(kOwnRow), misses, shown);
    fuzz::Require(kept == holding, keepsOther, shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList parts = fuzz::Text(data, size).split(QLatin1Char('\n'));
    const QString criteria = parts.value(0);
    const QString value = parts.value(1).left(kNameWidth);
    QString fieldName = parts.value(2).left(30);
    static const QStringList taken = {"NAME", "AMOUNT", "BORN", "ROWNO"};
    if (fieldName.contains(QLatin1Char(']')) || fieldName.trimmed() != fieldName
        || taken.contains(fieldName, Qt::CaseInsensitive))
        fieldName.clear();

    adodb::RecordsetPtr set;
    try {
        set = MakeSet(fieldName);
    } catch (const com::ComError&) {
        fieldName.clear();  // a name the set refuses
        set = MakeSet(fieldName);
    }
    const std::optional<double> number = sys::NumericText::read(value);
    const QDate date = sys::MonthFirstDate::parse(value).date();
    const auto addRow = [&](int rowNo, const sys::Variant& name, const sys::Variant& amount, const sys::Variant& born,
                            const sys::Variant& extra) {
        set->AddNew();
        set->Fields()[0].SetValue(name);
        set->Fields()[1].SetValue(amount);
        set->Fields()[2].SetValue(born);
        set->Fields()[3].SetValue(rowNo);
        if (!fieldName.isEmpty())
            set->Fields()[4].SetValue(extra);
        set->Update();
    };
    const QString near = NearMiss(value);
    // Toward zero, so the near number is as finite as the value.
    const double nearNumber = number ? std::nextafter(*number, *number > 0 ? 0.0 : 1.0) : 0;
    const QString fixedText = QStringLiteral("smith");
    const double fixedNumber = 12.5;
    const QDate fixedDate(2005, 1, 2);
    addRow(kOwnRow, value, number ? sys::Variant(*number) : sys::Variant::null(),
           date.isValid() ? sys::Variant(date) : sys::Variant::null(), value);
    addRow(kNearRow, near, number ? sys::Variant(nearNumber) : sys::Variant::null(),
           date.isValid() ? sys::Variant(date.addDays(1)) : sys::Variant::null(), near);
    addRow(kFixedRow, fixedText, fixedNumber, fixedDate, fixedText);
    addRow(kNullRow, sys::Variant::null(), sys::Variant::null(), sys::Variant::null(), sys::Variant::null());

    // Any text: filtered or refused, never more.
    try {
        set->SetFilter(criteria);
        if (!(set->IsBOF() && set->IsEOF()))
            for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
            }
    } catch (const com::ComError&) {
    }
    set->SetFilter(QString());

    // The builder's terms keep the rows holding the value they were made of, and no other.
    const QString detail = QStringLiteral("value [%1] field [%2]").arg(value, fieldName);
    const auto holding = [](bool fixedRowHolds) {
        QSet<int> rows{kOwnRow};
        if (fixedRowHolds)
            rows.insert(kFixedRow);
        return rows;
    };
    const QSet<int> textRows = holding(SameText(value, fixedText));
    RequireKeeps(*set, FilterCriteria::Equals(QStringLiteral("NAME"), value), textRows, "a text term misses its row",
                 "a text term keeps a row holding another value", detail);
    if (number)
        RequireKeeps(*set, FilterCriteria::Equals(QStringLiteral("AMOUNT"), *number), holding(*number == fixedNumber),
                     "a number term misses its row", "a number term keeps a row holding another value", detail);
    if (date.isValid())
        RequireKeeps(*set, FilterCriteria::Equals(QStringLiteral("BORN"), date), holding(date == fixedDate),
                     "a date term misses its row", "a date term keeps a row holding another value", detail);
    if (!fieldName.isEmpty())
        RequireKeeps(*set, FilterCriteria::Equals(fieldName, value), textRows, "a term on a named field misses its row",
                     "a term on a named field keeps a row holding another value", detail);
    return 0;
}
