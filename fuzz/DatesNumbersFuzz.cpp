// The readers of dates and numbers that users type and flat files hold: the number test and its
// values, the month-first and ISO date readers, the date handler, and the field helpers of the
// import (check, format, conversion). What a reader accepts, the writer of the same form writes
// back to the same value; a value the import's check accepts, its conversion stores without a
// box; nothing takes a text down.
#include "framework/values/DateConversion.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"
#include "fuzz/support/FuzzApplication.h"
#include "fuzz/support/FuzzCheck.h"
#include "platform/adodb/values/IsoDateText.h"
#include "platform/component/ComError.h"
#include "platform/component/ErrorNumbers.h"
#include "platform/system/MonthFirstDate.h"
#include "platform/system/NumericText.h"
#include "platform/system/Variant.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <cmath>

namespace {

namespace app = framework::basApplication;
using adodb::DataTypeEnum;

void CheckNumbers(const QString& text)
{
    const bool numeric = sys::NumericText::isNumeric(text);
    const std::optional<double> read = sys::NumericText::read(text);
    (void)sys::NumericText::leadingNumber(text);
    // The platform's conversions of a text Variant, as fields and controls convert their values.
    const sys::Variant typed(text);
    (void)typed.toDouble();
    (void)typed.toInt64();
    (void)typed.toBool();
    fuzz::Require(!read || numeric, "a number is read from a text that is no number", text);
    if (!read)
        return;
    fuzz::Require(std::isfinite(*read), "a number read is not finite", text);
    fuzz::Require(sys::NumericText::value(text) == *read, "value and read differ", text);
    // The platform's text of the number reads back within its 15 significant digits.
    const QString written = sys::Variant::numberText(*read);
    const std::optional<double> back = sys::NumericText::read(written);
    fuzz::Require(back.has_value(), "a number's own text is no number", text + QStringLiteral(" => ") + written);
    fuzz::Require(std::fabs(*back - *read) <= 1e-14 * std::fabs(*read) || (*read != 0 && std::fabs(*read) < 1e-300),
                  "a number's own text reads back otherwise", text + QStringLiteral(" => ") + written);
}

void CheckDates(const QString& text)
{
    const QDate date = sys::MonthFirstDate::parseDate(text);
    if (date.isValid() && date.year() >= 100 && date.year() <= 9999) {
        const QString written = framework::DateConversion::format(date, true);
        fuzz::Require(sys::MonthFirstDate::parseDate(written) == date, "a date's own text reads back otherwise",
                      text + QStringLiteral(" => ") + written);
    }
    (void)sys::MonthFirstDate::parseTime(text);
    (void)sys::MonthFirstDate::parse(text);

    const QDateTime iso = adodb::IsoDateText::Parse(text);
    if (iso.isValid() && iso.date().year() >= 1 && iso.date().year() <= 9999) {
        const QString written = adodb::IsoDateText::IsoDateTime(iso);
        fuzz::Require(adodb::IsoDateText::ParseIso(written) == iso, "an ISO date reads back otherwise",
                      text + QStringLiteral(" => ") + written);
    }
    const QDateTime typed = framework::DateConversion::parse(text);
    fuzz::Require(framework::DateConversion::isDate(text) == typed.isValid(), "isDate and parse disagree", text);
    (void)framework::DateConversion::fromVariant(sys::Variant(text));

    const framework::clsDateHandler handler;
    (void)handler.ValidDateCheck(text);
    (void)handler.IsDateEmpty(text);
    (void)handler.DateTimeIsEmpty(text);
    try {
        (void)handler.CompareDates(text, QStringLiteral("01/02/2005"), 2, true);
        (void)handler.BetweenDate(QStringLiteral("06/30/2000"), text, QStringLiteral("12/31/2099"), true);
        (void)handler.FormatDate(sys::Variant(text), true);
    } catch (const com::ComError& error) {
        fuzz::Require(error.number() == com::errors::TypeMismatch, "a date comparison raises an unexpected error",
                      text);
    }
}

// The reader's check and formatting, then the import's conversion, for one element kind.
void CheckField(const QString& text, const QString& format, const QString& dataType, DataTypeEnum column,
                ui::ScriptedUi& ui)
{
    constexpr std::int16_t kLength = 20;
    const QString value = text.left(kLength);
    // The reader checks the value as it stands and formats it as it stands.
    QString checking = value;
    if (!app::IsFieldValueValid(checking, format, dataType, kLength))
        return;
    QString formatting = value;
    const QString formatted = app::GetFormatedFieldValue(formatting, format, dataType, kLength);
    if (app::FieldValueIsEmpty(formatted))
        return;
    ui.clear();
    try {
        const sys::Variant stored =
            app::ConvertImportedFieldValue(column, formatted, format, QString(), QString(), kLength);
        if (column == DataTypeEnum::DBDate)
            fuzz::Require(stored.kind() == sys::Variant::Kind::Date, "an accepted date is stored as no date",
                          format + QStringLiteral(": ") + value + QStringLiteral(" => ") + formatted);
    } catch (const com::ComError& error) {
        // A number beyond its column's range is refused by the caller, as it should be.
        fuzz::Require(error.number() == com::errors::Overflow, "an accepted value cannot be converted",
                      format + QStringLiteral(": ") + value + QStringLiteral(" => ") + formatted);
    }
    fuzz::Require(ui.boxes().empty(), "converting an accepted value shows a box",
                  format + QStringLiteral(": ") + value + QStringLiteral(" => ") + formatted);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ui::ScriptedUi ui;
    const QString text = fuzz::Text(data, size);
    CheckNumbers(text);
    CheckDates(text);
    for (const char* format : {"MM/DD/YYYY", "MMDDYYYY", "MMDDYY", "NCASE"})
        CheckField(text, QLatin1String(format), QStringLiteral("SMALLDATETIME"), DataTypeEnum::DBDate, ui);
    CheckField(text, QStringLiteral("NCASE"), QStringLiteral("DECIMAL"), DataTypeEnum::Numeric, ui);
    CheckField(text, QStringLiteral("0.00"), QStringLiteral("MONEY"), DataTypeEnum::Currency, ui);
    CheckField(text, QStringLiteral("NCASE"), QStringLiteral("INT"), DataTypeEnum::Integer, ui);
    for (const char* format : {"UCASE", "PCASE", "EXTPHONE", "EXTSSN"})
        CheckField(text, QLatin1String(format), QStringLiteral("CHAR"), DataTypeEnum::Char, ui);
    return 0;
}
