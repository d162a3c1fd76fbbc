// The record-set filter: criteria texts compiled and evaluated against a small fabricated set,
// and the terms the criteria builder writes. The input's first line is a criteria text; its
// second line a value, which one row holds as text, number and date; its third a field name.
// Any criteria text either filters or is refused with an error; a term the builder writes for a
// value always finds the row holding that value, whatever quotes or brackets it holds.
#include "fuzz/support/FuzzCheck.h"
#include "platform/adodb/FilterCriteria.h"
#include "platform/adodb/Recordset.h"
#include "platform/component/ComError.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumericText.h"

#include <QStringList>

namespace {

using adodb::DataTypeEnum;
using adodb::FilterCriteria;

constexpr int kNameWidth = 40;

adodb::RecordsetPtr MakeSet(const QString& fieldName)
{
    auto set = std::make_shared<adodb::Recordset>();
    const int nullable = static_cast<int>(adodb::FieldAttributeEnum::IsNullable);
    set->Fields().Append(QStringLiteral("NAME"), DataTypeEnum::Char, kNameWidth, nullable);
    set->Fields().Append(QStringLiteral("AMOUNT"), DataTypeEnum::Double, 8, nullable);
    set->Fields().Append(QStringLiteral("BORN"), DataTypeEnum::DBDate, 8, nullable);
    set->Fields().Append(QStringLiteral("FLAG"), DataTypeEnum::Boolean, 2, nullable);
    if (!fieldName.isEmpty())
        set->Fields().Append(fieldName, DataTypeEnum::Char, kNameWidth, nullable);
    set->SetCursorLocation(adodb::CursorLocationEnum::UseClient);
    set->Open();
    return set;
}

// Whether the filter keeps the row that holds the input's value (the one whose FLAG is set).
bool Finds(adodb::Recordset& set, const QString& criteria)
{
    set.SetFilter(criteria);
    bool found = false;
    if (!(set.IsBOF() && set.IsEOF())) {
        for (set.MoveFirst(); !set.IsEOF(); set.MoveNext())
            found = found || set.Fields()[QStringLiteral("FLAG")].Value().toBool();
    }
    set.SetFilter(QString());
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QStringList parts = fuzz::Text(data, size).split(QLatin1Char('\n'));
    const QString criteria = parts.value(0);
    const QString value = parts.value(1).left(kNameWidth);
    QString fieldName = parts.value(2).left(30);
    static const QStringList taken = {"NAME", "AMOUNT", "BORN", "FLAG"};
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
    const auto addRow = [&](const sys::Variant& name, const sys::Variant& amount, const sys::Variant& born,
                            const sys::Variant& flag, const sys::Variant& extra) {
        set->AddNew();
        set->Fields()[0].SetValue(name);
        set->Fields()[1].SetValue(amount);
        set->Fields()[2].SetValue(born);
        set->Fields()[3].SetValue(flag);
        if (!fieldName.isEmpty())
            set->Fields()[4].SetValue(extra);
        set->Update();
    };
    addRow(value, number ? sys::Variant(*number) : sys::Variant::null(),
           date.isValid() ? sys::Variant(date) : sys::Variant::null(), true, value);
    addRow(QStringLiteral("smith"), 12.5, QDate(2005, 1, 2), false, QStringLiteral("x"));
    addRow(sys::Variant::null(), sys::Variant::null(), sys::Variant::null(), sys::Variant::null(),
           sys::Variant::null());

    // Any text: filtered or refused, never more.
    try {
        set->SetFilter(criteria);
        if (!(set->IsBOF() && set->IsEOF()))
            for (set->MoveFirst(); !set->IsEOF(); set->MoveNext()) {
            }
    } catch (const com::ComError&) {
    }
    set->SetFilter(QString());

    // The builder's terms find the value they were made of.
    const QString detail = QStringLiteral("value [%1] field [%2]").arg(value, fieldName);
    fuzz::Require(Finds(*set, FilterCriteria::And(FilterCriteria::Equals(QStringLiteral("NAME"), value),
                                                  FilterCriteria::Equals(QStringLiteral("FLAG"), true))),
                  "a text term misses its row",
                  detail + QStringLiteral(" term ") + FilterCriteria::Equals(QStringLiteral("NAME"), value));
    if (number)
        fuzz::Require(Finds(*set, FilterCriteria::Equals(QStringLiteral("AMOUNT"), *number)),
                      "a number term misses its row",
                      detail + QStringLiteral(" term ") + FilterCriteria::Equals(QStringLiteral("AMOUNT"), *number));
    if (date.isValid())
        fuzz::Require(Finds(*set, FilterCriteria::Equals(QStringLiteral("BORN"), date)), "a date term misses its row",
                      detail + QStringLiteral(" term ") + FilterCriteria::Equals(QStringLiteral("BORN"), date));
    if (!fieldName.isEmpty()) {
        const QString term = FilterCriteria::Equals(fieldName, value);
        fuzz::Require(Finds(*set, term), "a term on a named field misses its row",
                      detail + QStringLiteral(" term ") + term);
    }
    return 0;
}
