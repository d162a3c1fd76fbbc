/*
 * Checks sys::characters, which counts Unicode code points in UTF-16 text: a surrogate pair counts
 * once and an unpaired surrogate counts as one character. Left cuts and PadTo widens by that
 * count. The blank trims treat only the space as a blank. A generated test compares the word-wise
 * trim with the plain one over every short text built from three units.
 */
#include "platform/system/CharacterText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <string_view>

namespace characters = sys::characters;

namespace {

// Lies outside the first plane, so it takes two UTF-16 units.
const QString kEmoji = QStringLiteral("\U0001F600");

// "Ørsted" and seven emoji: 13 characters in 20 UTF-16 units.
QString Orsted()
{
    return QStringLiteral("\u00d8rsted") + kEmoji.repeated(7);
}

TEST(CharacterTextTest, CountsCodePointsAsSqliteLengthDoes)
{
    const struct {
        const char* name;
        QString text;
        qsizetype characters;
    } cases[] = {
        {"empty", QString(), 0},
        {"ascii", QStringLiteral("abc"), 3},
        {"within the first plane", QStringLiteral("S\u00f8\u20ac"), 3},
        {"a pair counts once", QStringLiteral("S\u00f8\U0001F600x"), 4},
        {"a CJK extension B character", QStringLiteral("\U00020000\U0002A6D6"), 2},
        {"Orsted and seven emoji", Orsted(), 13},
        {"a high surrogate alone", QString(QChar(0xD83D)) + u'a', 2},
        {"a low surrogate alone", QString(QChar(0xDE00)), 1},
        {"two high surrogates and a low one", QString(QChar(0xD83D)) + QChar(0xD83D) + QChar(0xDE00), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(characters::Count(c.text), c.characters);
        // Fit accepts a text at exactly its count and, for a non-empty text, refuses a limit one
        // lower.
        EXPECT_TRUE(characters::Fit(c.text, c.characters));
        if (c.characters > 0) {
            EXPECT_FALSE(characters::Fit(c.text, c.characters - 1));
        }
    }
}

TEST(CharacterTextTest, LeftNeverCutsAPairInTwo)
{
    const QString text = Orsted();
    EXPECT_EQ(characters::Left(text, 15), text);
    EXPECT_EQ(characters::Left(text, 13), text);
    // Twelve characters keep six of the emoji, dropping the last one whole.
    EXPECT_EQ(characters::Left(text, 12), QStringLiteral("\u00d8rsted") + kEmoji.repeated(6));
    EXPECT_EQ(characters::Left(text, 7), QStringLiteral("\u00d8rsted") + kEmoji);
    EXPECT_EQ(characters::Left(text, 6), QStringLiteral("\u00d8rsted"));
    // A count of zero gives an empty text.
    EXPECT_EQ(characters::Left(text, 0), QString());
    EXPECT_EQ(characters::Left(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}

TEST(CharacterTextTest, PadsToAWidthInCharacters)
{
    QString text = Orsted();
    // 15 is two more than the 13 characters held, so two spaces are added even though the text is
    // already 20 units long.
    characters::PadTo(text, 15);
    EXPECT_EQ(text, Orsted() + QStringLiteral("  "));
    EXPECT_EQ(characters::Count(text), 15);
    characters::PadTo(text, 10);
    EXPECT_EQ(text, Orsted() + QStringLiteral("  ")) << "a longer text is never cut";
    QString plain = QStringLiteral("ab");
    characters::PadTo(plain, 4);
    EXPECT_EQ(plain, QStringLiteral("ab  "));
}

}  // namespace

// A blank is the space alone: a tab or a line break at a field's end is a character of its value.
TEST(BlankTrimTest, OnlySpacesAreTrimmed)
{
    // The tabs stay at both ends; only the spaces outside them are removed.
    EXPECT_EQ(characters::WithoutBlanks(QStringView(u"  \ta b\t  ")), QStringView(u"\ta b\t"));
    EXPECT_EQ(characters::WithoutEndBlanks(std::string_view("  a \r ")), std::string_view("  a \r"));
    EXPECT_EQ(characters::WithoutStartBlanks(std::string_view("  a  ")), std::string_view("a  "));
    // A text of blanks only becomes an empty view.
    EXPECT_EQ(characters::WithoutBlanks(QStringView(u"    ")), QStringView());
}

// The word-wise trim of fixed-width fields is the same rule as the plain one: every text of up to
// eleven blanks, tabs and letters, as bytes and as UTF-16 units, which crosses the words of eight
// bytes and of four units at every place.
template <typename Char>
void ExpectWordWiseAsPlain()
{
    // Every order of these three units is tried, which means 3^11 = 177147 texts at the longest
    // length.
    constexpr Char kUnits[] = {Char(' '), Char('x'), Char('\t')};
    std::basic_string<Char> text;
    for (std::size_t length = 0; length <= 11; ++length) {
        std::size_t combinations = 1;
        for (std::size_t i = 0; i < length; ++i)
            combinations *= std::size(kUnits);
        for (std::size_t n = 0; n < combinations; ++n) {
            text.clear();
            // n is read as a base-3 number, one digit per place, lowest digit first. For length 3
            // and n = 5, the digits 2, 1, 0 give tab, x, space.
            for (std::size_t rest = n, i = 0; i < length; ++i, rest /= std::size(kUnits))
                text += kUnits[rest % std::size(kUnits)];
            const std::basic_string_view<Char> view(text);
            const std::basic_string_view<Char> plain = characters::WithoutBlanks(view);
            const std::basic_string_view<Char> wordWise = characters::WithoutBlanksWordWise(view);
            // Comparing the data pointers as well as the sizes checks that both trims return the
            // same part of the same text, not merely equal text.
            ASSERT_EQ(wordWise.data(), plain.data()) << length << " " << n;
            ASSERT_EQ(wordWise.size(), plain.size()) << length << " " << n;
        }
    }
}

TEST(BlankTrimTest, WordWiseTrimAgreesWithThePlainOne)
{
    ExpectWordWiseAsPlain<char>();
    ExpectWordWiseAsPlain<char16_t>();
}
