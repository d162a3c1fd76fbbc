#pragma once

#include "engine/codes/CCodeTranslator.h"
#include "engine/reader/CheckedLines.h"
#include "engine/reader/KnownTranslations.h"
#include "engine/run/ElementSetting.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/system/CharacterText.h"
#include "platform/system/Contract.h"
#include "platform/system/NumericText.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// How the field of an ASCII line is checked, settled per file by what its element's steps ask of
// a value: on its bytes, which pass as they stand when they show a value at their start and are
// no longer than the most the field takes (Text), are a plain number (Number) or a date its check
// reads (Date), pass every step as they stand (AnyKept), or are changed in case byte by byte
// (Cased); by the value its translation gave the same bytes before (Translated); or as
// characters, a constant's source (Characters). A skipped element's field is not read (Skipped).
// A value the bytes do not pass takes the steps of characters.
enum class AsciiRoad : std::uint8_t { Text, Number, Date, Cased, AnyKept, Translated, Characters, Skipped };

// What an element does to its fields, settled once per file: the road a field of an ASCII line
// takes, whether a value passes every step unchanged, the preparing of any other value through
// its element's chain (check, required, format, default, its column's length), and why a number
// column refuses a value.
struct FieldRule {
    // The rule of the element whose field starts at that character of a fixed-width line. Its
    // column's limits are set apart (SetColumn), and its translation by the reader.
    FieldRule(const ElementSetting& element, qsizetype fieldStart);
    // The limits of the column the element's value is stored in.
    void SetColumn(const adodb::ColumnLimits& limit);

    // Whether a field of an ASCII line shows a value at its start (app::ShowsValueAtStart) and is
    // no longer than most (0 or more): the fast form of both rules for the usual text, of a line
    // that holds no binary byte. A white-space byte at the field's start can then only be a space
    // or a tab, both below the first printable character, and an empty field's size less one is
    // no count of characters. It answers as ShowsValueAtStart and Fit together would of every
    // field of such a line but one starting with a tab, a value that takes the longer way to the
    // same answer; the reader's tests of ASCII lines against other lines hold it. It is kept apart
    // only because asking them costs every usual line measurably more.
    [[gnu::always_inline]] static bool ShowsFittingAscii(std::string_view field, qsizetype most)
    {
        return field.size() - 1 < std::size_t(most) && static_cast<unsigned char>(field.front()) > ' '
               && field.front() != '/';
    }
    // An ASCII text's bytes as characters, written into the buffer kept from line to line.
    QStringView Widened(std::string_view ascii)
    {
        const auto size = qsizetype(ascii.size());
        if (widened.size() < size || !widened.isDetached())
            widened = QString(std::max<qsizetype>(size, 32), Qt::Uninitialized);
        char16_t* const out = reinterpret_cast<char16_t*>(widened.data());
        std::transform(ascii.begin(), ascii.end(), out,
                       [](char byte) { return char16_t(static_cast<unsigned char>(byte)); });
        return QStringView(out, size);
    }

    // Whether the field of an ASCII line, read on to lineEnd, passes every step on its bytes by its
    // road (any but Text, which the caller tells at once), which then give its value (the field,
    // or it in another case, or its translation's), put as the line's value of that index with
    // what its check reads of it. Inlined where the reader calls it, with the usual roads (a number, a date, a cased
    // text, a translation met before); the rarer work is a call of its own.
    // With inRoom, the line was begun with room for the field and for what is read of it (ReadRoom).
    template <bool inRoom>
    [[gnu::always_inline]] bool TakesAsciiRoad(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                               std::size_t index)
    {
        switch (road) {
        case AsciiRoad::Number: return TakesNumber<inRoom>(field, lineEnd, lines, index);
        case AsciiRoad::Date: return TakesDate<inRoom>(field, lineEnd, lines, index);
        case AsciiRoad::Cased: return TakesCased(field, lines, index);
        case AsciiRoad::AnyKept: return TakesAnyKept(field, lines, index);
        case AsciiRoad::Translated: return TakesTranslated(field, lines, index);
        case AsciiRoad::Text:  // told by CFileReader::CheckAsciiFieldsOf itself, the one place of its test
        case AsciiRoad::Skipped:
        case AsciiRoad::Characters: return false;
        }
        return false;
    }
    // The room a line's value of this rule takes beyond its field's bytes when its road passes it:
    // what a number's or a date's road reads of it.
    std::size_t ReadRoom() const
    {
        return road == AsciiRoad::Number || road == AsciiRoad::Date ? CheckedLines::kReadBytes : 0;
    }
    // Takes the field read through every step of characters into its value, put into the line's
    // column; the message of the step it fails, or nothing. lineQuoted tells whether the line
    // holds a "'", which formatting removes.
    QString TakeCharacters(const ElementSetting& element, QStringView read, bool lineQuoted, CheckedLines& lines,
                           std::size_t index);

    qsizetype start = 0;   // first character of the field in a fixed-width line
    qsizetype length = 0;  // the element's length
    bool skipped = false;
    bool translate = false;
    bool constant = false;
    bool defaultWhenEmpty = false;
    bool constantQuoted = false;  // the element's constant value holds a "'"
    bool date = false;            // the element's data type is a date's
    // The most characters the formatted value may hold, -1 for no limit: the element's length, or
    // its staging column's size when that is smaller. A date element's length sets none, as its
    // formatting may lengthen the text it read (eight digits come out as "mm/dd/yyyy" of ten when
    // the year lies outside the two-digit window): only the size of a text column it goes to
    // limits it. Nor does a length of 0 of an element that is no text.
    qsizetype most = -1;
    // The element's own most characters (-1 for no limit) and the column's limits apart: a value
    // of characters beyond ASCII fits when it fits each, as each counts (FitsColumn).
    qsizetype elementMost = -1;
    adodb::ColumnLimits column;
    // The value goes to a number column, of this range when it is a numeric one; a plain number
    // (digits and a point) of no more characters than numberMost surely fits it.
    bool number = false;
    std::optional<adodb::NumberRange> range;
    QString rangeLimits;  // range's LimitText, settled once for the refusals of a file
    qsizetype numberMost = 0;
    // The element's format and data type words, read once.
    std::optional<RecentTranslations> translation;  // when translate
    KnownTranslations known;                        // when translate: the fields read last
    std::optional<framework::basApplication::FieldValidator> validator;
    std::optional<framework::basApplication::FieldFormatter> formatter;
    // The way a field of an ASCII line takes, and the most bytes it passes on it.
    AsciiRoad road = AsciiRoad::Characters;
    qsizetype asciiMost = 0;
    // What formatting made of the current line's characters (the buffer kept from line to line).
    QString made;
    // The field of an ASCII line widened to characters, for the steps that read characters.
    QString widened;

private:
    // Settles the road, once the element and the column are known.
    void SettleRoad();
    // TakesAsciiRoad of each road but the translated: a plain number, a date its check reads, a
    // text changed in case byte by byte, and a value that passes every step as it stands. All but
    // the last are inlined with TakesAsciiRoad: a call of their own costs a usual line about as
    // much as their work.
    template <bool inRoom>
    [[gnu::always_inline]] bool TakesNumber(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                            std::size_t index);
    template <bool inRoom>
    [[gnu::always_inline]] bool TakesDate(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                          std::size_t index);
    // Puts a field of the line with what its road read of it, in the line's room or not.
    template <bool inRoom>
    [[gnu::always_inline]] static void PutRead(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                               std::size_t index, const CheckedLines::ReadValue& checked)
    {
        if constexpr (inRoom)
            lines.PutAsciiInRoom(index, field, lineEnd, checked);
        else
            lines.PutAscii(index, field, lineEnd, checked);
    }
    [[gnu::always_inline]] bool TakesCased(std::string_view field, CheckedLines& lines, std::size_t index);
    bool TakesAnyKept(std::string_view field, CheckedLines& lines, std::size_t index);
    // Whether the field of an ASCII line takes the value its translation gave the same bytes, or
    // gives now and which passes every step unchanged; its value and what its check read are then
    // the element's.
    [[gnu::always_inline]] bool TakesTranslated(std::string_view field, CheckedLines& lines, std::size_t index);
    // The value the translation gives a field not among those kept, kept now; nothing when it
    // would not pass every step unchanged.
    const KnownTranslations::Known* TranslatedNow(std::string_view field);
    // The element's value in place of the field read: its translation or its constant value;
    // quoted tells whether that holds a "'", which formatting removes.
    void TakeSource(const ElementSetting& element, QStringView& value, bool& quoted);
    // The translation of the value in its place; quoted as TakeSource.
    void TakeTranslation(QStringView& value, bool& quoted);
    // Whether a value (characters, or an ASCII value's bytes) fits its element and its column.
    bool FitsColumn(QStringView value) const;
    bool FitsColumn(std::string_view ascii) const;
    bool FitsColumn(std::u16string_view units) const;
    // Whether a value (characters, or an ASCII value's bytes) passes every step as it stands: a
    // value formatting keeps as it is, which is no blank (so is never missing and needs no
    // default), passes its check and fits its column. What its check reads of a date or a number
    // goes into checked.
    template <typename Char>
    bool PassesUnchanged(std::basic_string_view<Char> value, CheckedLines::ReadValue& checked) const;
    // Whether a value of a date or a number column passes its field's check, the number column's
    // value being a plain number of the value number; what the check reads of the date, or that
    // number, goes into checked.
    template <typename Char>
    bool PassesCheck(std::basic_string_view<Char> value, const std::optional<sys::NumericText::PlainDecimal>& number,
                     CheckedLines::ReadValue& checked) const;
    // Takes the element's value (the field read, or its source) through the rest of its chain,
    // from its check on; the message of the first step it fails, or nothing.
    QString PrepareField(const ElementSetting& element, QStringView read, bool quoted, QStringView& value);
    // Why a number column does not take the prepared value (it is no number, or beyond the
    // column's range), or nothing.
    QString NumberRefusal(const ElementSetting& element, QStringView value) const;
    // The message of a value its element's check refuses, or no number for a number column.
    static QString NotValid(const ElementSetting& element, QStringView value);
};

// The roads of a number, a date and a cased text ask that the value shows a value at its start
// and is no longer than the most its field takes; a number's also that it ends in no blank, as
// formatting then passes it unchanged.
template <bool inRoom>
inline bool FieldRule::TakesNumber(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                   std::size_t index)
{
    // A plain number shows a value at its start (a digit or the point) and ends in no blank:
    // formatting, which the road asks to pass such a value, passes it unchanged.
    std::optional<sys::NumericText::PlainDecimal> plain;
    if (!sys::characters::Fit(field, asciiMost))
        return false;
    // The usual number, of four to eight bytes, is read here as one word, without a call.
    using sys::NumericText::readPlainDecimal, sys::NumericText::readPlainDecimalWord;
    if (!(field.size() - 4 <= 4 ? readPlainDecimalWord(field, plain) : readPlainDecimal(field, plain)))
        return false;
    TARNWELL_EXPECTS(formatter->PassesUnchanged(field));
    CheckedLines::ReadValue checked;
    if (plain)
        checked.SetNumber(*plain);
    PutRead<inRoom>(field, lineEnd, lines, index, checked);
    return true;
}

template <bool inRoom>
inline bool FieldRule::TakesDate(std::string_view field, const char* lineEnd, CheckedLines& lines,
                                 std::size_t index)
{
    std::optional<std::int64_t> day;
    if (!ShowsFittingAscii(field, asciiMost) || !validator->IsValidReadingDay(field, day))
        return false;
    CheckedLines::ReadValue checked;
    if (day) {
        checked.kind = CheckedLines::ReadValue::Kind::Day;
        checked.day = *day;
    }
    PutRead<inRoom>(field, lineEnd, lines, index, checked);
    return true;
}

inline bool FieldRule::TakesCased(std::string_view field, CheckedLines& lines, std::size_t index)
{
    // Raised or lowered a byte for a byte, the text still shows a value at its start and is as
    // long: no later step changes it.
    if (!ShowsFittingAscii(field, asciiMost))
        return false;
    lines.PutAsciiWritten(index, field.size(), [&](char* to) { formatter->CasedAscii(field, to); });
    return true;
}

inline bool FieldRule::TakesTranslated(std::string_view field, CheckedLines& lines, std::size_t index)
{
    const KnownTranslations::Known* kept = known.Find(field);
    if (!kept && !(kept = TranslatedNow(field)))
        return false;
    // Most translations are plain ASCII, put as they are.
    if (kept->value.IsAscii()) {
        const std::string_view bytes = kept->value.Bytes();
        lines.PutAscii(index, bytes, bytes.data() + bytes.size() + KnownTranslations::ReadablePastValue,
                       kept->checked);
    } else {
        lines.Put(index, kept->value, kept->checked);
    }
    return true;
}

}  // namespace engine
