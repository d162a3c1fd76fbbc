#include "engine/reader/FieldRule.h"

#include "framework/values/basApplication.h"
#include "platform/system/CharacterText.h"
#include "platform/system/Contract.h"
#include "platform/system/DecimalNumber.h"
#include "platform/system/NumberGrammar.h"
#include "platform/system/NumericText.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace app = framework::basApplication;

namespace {

// The digits of a number every column that takes it stores exactly.
constexpr qsizetype kMostSurelyExactDigits = 15;

// An element of length 0 that is no text (a number, a logical, a long text) sets no length of its
// own, as a date's never does: its staging column holds the value whatever the field's length, so
// a field is often left at 0, and a new file's elements take that 0 as they are made. Its
// column's own limits still hold.
bool SetsNoLength(const engine::ElementSetting& element)
{
    return element.FieldLength == 0 && app::FieldKindOf(element.DataType) != app::FieldKind::Char;
}

}  // namespace

FieldRule::FieldRule(const ElementSetting& element, qsizetype fieldStart)
    : start(fieldStart), length(element.FieldLength)
{
    skipped = element.IsSkipped;
    translate = !element.CodeTypeId.trimmed().isEmpty();
    constant = element.ValueType == QLatin1String("CONSTVAL") && !element.FieldValue.isEmpty();
    defaultWhenEmpty = element.ValueType == QLatin1String("IFEMPTY");
    constantQuoted = element.FieldValue.contains(QLatin1Char('\''));
    validator.emplace(element.FieldFormat, element.DataType, element.FieldLength);
    formatter.emplace(element.FieldFormat, element.DataType);
    date = app::FieldKindOf(element.DataType) == app::FieldKind::SmallDateTime;
    if (!date && !SetsNoLength(element))
        most = elementMost = element.FieldLength;
    // Settled once the element's length is told: an ASCII field is held to it as any other is,
    // whether or not its column's limits are set.
    SettleRoad();
}

void FieldRule::SetColumn(const adodb::ColumnLimits& limit)
{
    column = limit;
    if (limit.characters > 0)
        most = most < 0 ? limit.characters : std::min<qsizetype>(most, limit.characters);
    number = limit.number;
    range = limit.range;
    rangeLimits = range ? range->LimitText() : QString();
    // No text of n characters but one with an exponent reads as 10^n or more, and none of 15 at
    // most holds more digits than a stored number keeps: such a plain number surely fits its
    // column. A longer one is read whole by its column's rule (NumberRefusal).
    numberMost =
        std::min<qsizetype>(limit.range ? limit.range->WholeDigits() : kMostSurelyExactDigits, kMostSurelyExactDigits);
    SettleRoad();
}

void FieldRule::SettleRoad()
{
    using Unchanged = app::FieldFormatter::Unchanged;
    const Unchanged unchanged = formatter->PassesUnchangedWhen();
    const std::optional<qsizetype> checkedLength = validator->OnlyLengthChecked();
    // The most characters the column and, for a text, its check take.
    asciiMost = most < 0 ? std::numeric_limits<qsizetype>::max() : most;
    // What the fields came to depends on the column's limits too.
    known.Clear();
    if (skipped) {
        road = AsciiRoad::Skipped;
    } else if (translate && !constant) {
        road = AsciiRoad::Translated;
    } else if (constant) {
        road = AsciiRoad::Characters;
    } else if (checkedLength && !number && !date && (unchanged == Unchanged::Started || formatter->ChangesCaseOnly())) {
        // A text kept as it is, or raised or lowered in case, which stays no blank: checked by
        // its length alone.
        road = unchanged == Unchanged::Started ? AsciiRoad::Text : AsciiRoad::Cased;
        asciiMost = std::min(asciiMost, *checkedLength);
    } else if (number && unchanged == Unchanged::Unpadded && validator->ChecksNumbers()) {
        // A plain number, which its check passes as it stands.
        road = AsciiRoad::Number;
        asciiMost = std::min(asciiMost, numberMost);
    } else if (date && !number && unchanged == Unchanged::Started) {
        road = AsciiRoad::Date;
    } else {
        road = AsciiRoad::AnyKept;
    }
    // A most below 0 lets no value pass, as 0 does.
    asciiMost = std::max<qsizetype>(asciiMost, 0);
}

bool FieldRule::TakesAnyKept(std::string_view field, CheckedLines& lines, std::size_t index)
{
    CheckedLines::ReadValue checked;
    if (!PassesUnchanged(field, checked))
        return false;
    lines.PutAscii(index, field, checked);
    return true;
}

const KnownTranslations::Known* FieldRule::TranslatedNow(std::string_view field)
{
    QStringView value = Widened(field);
    bool quoted = false;
    // A translated element of this road has no constant value.
    TakeTranslation(value, quoted);
    CheckedLines::ReadValue checked;
    // A value formatting would change, or that fails a step, takes the steps of characters.
    if (quoted || !PassesUnchanged(sys::characters::Units(value), checked))
        return nullptr;
    return &known.Keep(field, value, checked);
}

QString FieldRule::TakeCharacters(const ElementSetting& element, QStringView read, bool lineQuoted, CheckedLines& lines,
                                  std::size_t index)
{
    QStringView value = read;
    bool quoted = lineQuoted;
    if (translate || constant)
        TakeSource(element, value, quoted);
    CheckedLines::ReadValue checked;
    if (!quoted && PassesUnchanged(sys::characters::Units(value), checked)) {
        lines.Put(index, value, checked);
        return {};
    }
    QString message = PrepareField(element, read, quoted, value);
    lines.Put(index, value);
    return message;
}

bool FieldRule::FitsColumn(QStringView value) const
{
    // The element's length counts characters; the column counts as its limits say.
    return (elementMost < 0 || sys::characters::Fit(value, elementMost)) && column.HoldsText(value);
}

bool FieldRule::FitsColumn(std::u16string_view units) const
{
    return FitsColumn(QStringView(units.data(), qsizetype(units.size())));
}

bool FieldRule::FitsColumn(std::string_view ascii) const
{
    // A byte, a unit and a character of ASCII are one: the least of both limits holds for all.
    return most < 0 || sys::characters::Fit(ascii, most);
}

template <typename Char>
bool FieldRule::PassesUnchanged(std::basic_string_view<Char> value, CheckedLines::ReadValue& checked) const
{
    std::optional<sys::NumericText::PlainDecimal> plain;
    const auto size = qsizetype(value.size());
    return formatter->PassesUnchanged(value) && FitsColumn(value)
           && (!number || (size <= numberMost && sys::NumericText::readPlainDecimal(value, plain)))
           && (number || date ? PassesCheck(value, plain, checked) : validator->IsValid(value));
}

template <typename Char>
bool FieldRule::PassesCheck(std::basic_string_view<Char> value,
                            const std::optional<sys::NumericText::PlainDecimal>& plain,
                            CheckedLines::ReadValue& checked) const
{
    if (number) {
        // A plain number passes the check of a number element as it stands.
        if (!validator->ChecksNumbers() && !validator->IsValid(value))
            return false;
        if (plain)
            checked.SetNumber(*plain);
        return true;
    }
    std::optional<std::int64_t> day;
    if (!validator->IsValidReadingDay(value, day))
        return false;
    if (day) {
        checked.kind = CheckedLines::ReadValue::Kind::Day;
        checked.day = *day;
    }
    return true;
}

void FieldRule::TakeSource(const ElementSetting& element, QStringView& value, bool& quoted)
{
    if (translate)
        TakeTranslation(value, quoted);
    if (constant) {
        value = element.FieldValue;
        quoted = constantQuoted;
    }
}

void FieldRule::TakeTranslation(QStringView& value, bool& quoted)
{
    value = translation->ImportToSolvan(value);
    quoted = std::find(value.cbegin(), value.cend(), QLatin1Char('\'')) != value.cend();
}

QString FieldRule::PrepareField(const ElementSetting& element, QStringView read, bool quoted, QStringView& value)
{
    // The value stands on the line's characters, a translation or the element's own value
    // until formatting makes a text of its own; all of them last until the next line.
    // A number field of a number's blanks alone (spaces, tabs, no-break spaces) is empty, as a
    // field of spaces is; any other white space is no number.
    if (number && sys::NumberGrammar::IsBlankText(sys::characters::Units(value)))
        value = QStringView();
    if (!validator->IsValid(value))
        return NotValid(element, value);
    if (element.IsRequired && app::FieldValueIsEmpty(value))
        return element.ColumnTitle + QStringLiteral(" field is required and cannot be blank.");
    const bool hadValue = !value.isEmpty();
    // A number's formatting makes "0" of an empty value: whether the field was empty is told before.
    const bool emptyField = defaultWhenEmpty && app::FieldValueIsEmpty(value);
    if (quoted) {
        QString copy = value.toString();
        made = formatter->FormatAccepted(copy);
        value = made;
    } else {
        value = formatter->FormatAcceptedUnquoted(value, made);
    }
    if (hadValue && app::FieldValueIsEmpty(value))
        return element.ColumnTitle + QStringLiteral(" [") + read.toString()
               + QStringLiteral("] field is not in required format.");
    if (defaultWhenEmpty && (emptyField || app::FieldValueIsEmpty(value)))
        value = element.FieldValue;
    // A translation, a constant, a default or formatting can make a value its column cannot hold.
    if (!FitsColumn(value)) {
        // The limit named is the one that refused it: the element's length, or its column's size.
        const bool elements = elementMost >= 0 && !sys::characters::Fit(value, elementMost);
        return element.ColumnTitle + QStringLiteral(" [") + value.toString()
               + QStringLiteral("] field value is longer than the %1 characters of its %2.")
                     .arg(elements ? elementMost : column.characters)
                     .arg(elements ? QStringLiteral("element") : QStringLiteral("column"));
    }
    if (number && !app::FieldValueIsEmpty(value))
        return NumberRefusal(element, value);
    return {};
}

QString FieldRule::NotValid(const ElementSetting& element, QStringView value)
{
    return element.ColumnTitle + QStringLiteral(" [") + value.toString()
           + QStringLiteral("] field value is not valid.");
}

QString FieldRule::NumberRefusal(const ElementSetting& element, QStringView value) const
{
    // An empty value is left to the conversion, as it always was. A number is read exactly and
    // met by its column's one rule, as the conversion and the store meet it.
    const std::optional<sys::DecimalNumber> read = sys::DecimalNumber::Read(value);
    if (!read)
        return NotValid(element, value);
    if (range) {
        const adodb::NumberRange::Fit fit = range->Fitted(*read);
        if (!fit.Stored())
            return adodb::NumberRange::Refusal(element.ColumnTitle, value.toString(), fit.kind, rangeLimits);
    }
    return {};
}

}  // namespace engine
