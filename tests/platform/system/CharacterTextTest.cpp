#include "platform/system/CharacterText.h"

#include <gtest/gtest.h>

namespace characters = sys::characters;

namespace {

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
    EXPECT_EQ(characters::Left(text, 12), QStringLiteral("\u00d8rsted") + kEmoji.repeated(6));
    EXPECT_EQ(characters::Left(text, 7), QStringLiteral("\u00d8rsted") + kEmoji);
    EXPECT_EQ(characters::Left(text, 6), QStringLiteral("\u00d8rsted"));
    EXPECT_EQ(characters::Left(text, 0), QString());
    EXPECT_EQ(characters::Left(QStringLiteral("abcdef"), 4), QStringLiteral("abcd"));
}

TEST(CharacterTextTest, PadsToAWidthInCharacters)
{
    QString text = Orsted();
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
