/*
 * Exercises MaskedEdit, a line edit driven by an input mask in which '#' takes a digit and the
 * other characters are shown as fixed text. The tests set a mask and then check several things:
 * the prompt-filled text, which texts SetText accepts and which it refuses with error 380, what
 * ClipText removes, how typed keys fill only input positions, and how the property setters refuse
 * bad values. Errors are caught by wrapping each setter call in testsupport::errorNumberRaisedBy.
 */
#include "controls/Bellwick/MaskedEdit.h"
#include "tests/support/RaisedError.h"

#include <QTest>
#include <gtest/gtest.h>

using bellwick::MaskedEdit;

namespace {

TEST(MaskedEditTest, DateMaskShowsPromptsAndTakesFittingTexts)
{
    // A new mask shows the prompt '_' in every input position and keeps the slashes; EmptyForm is
    // that same all-prompt text.
    MaskedEdit box;
    box.SetMask(QStringLiteral("##/##/##"));
    EXPECT_EQ(box.Text(), QStringLiteral("__/__/__"));
    EXPECT_EQ(box.EmptyForm(), QStringLiteral("__/__/__"));

    // One SetText attempt: the text passed in, and what the box must show afterwards.
    struct Fit {
        const char* text;
        const char* shown;  // nullptr: refused with 380
    };
    // An accepted text must match the mask position by position, and spaces in input positions
    // count as prompts ("  /  /  " shows as "__/__/__"). Refused texts include: too short without
    // padding, dashes where slashes are fixed, letters where digits go, and one digit too many.
    for (const Fit fit : {Fit{"12/31/99", "12/31/99"}, Fit{"__/__/__", "__/__/__"}, Fit{"  /  /  ", "__/__/__"},
                          Fit{"1_/_2/__", "1_/_2/__"}, Fit{"1/2/03", nullptr}, Fit{"12-31-99", nullptr},
                          Fit{"ab/cd/ef", nullptr}, Fit{"12/31/999", nullptr}}) {
        // Resetting to a full known value before each try shows that a refused text leaves the
        // previous text in place.
        box.SetText(QStringLiteral("12/12/12"));
        const int error = testsupport::errorNumberRaisedBy([&] { box.SetText(QString::fromLatin1(fit.text)); });
        if (fit.shown) {
            EXPECT_EQ(error, 0) << fit.text;
            EXPECT_EQ(box.Text(), QString::fromLatin1(fit.shown)) << fit.text;
        } else {
            EXPECT_EQ(error, 380) << fit.text;
            EXPECT_EQ(box.Text(), QStringLiteral("12/12/12")) << fit.text;
        }
    }
    // An empty string is not refused; it clears the box back to its prompt form.
    box.SetText(QString());
    EXPECT_EQ(box.Text(), QStringLiteral("__/__/__"));
}

TEST(MaskedEditTest, ClipTextLeavesOutFixedAndPromptCharacters)
{
    MaskedEdit box;
    box.SetMask(QStringLiteral("(###) ###-####"));
    // ClipText keeps only filled input positions. From "(555) 12_-____" the brackets, the space,
    // the dash and the prompts drop out, leaving "55512".
    box.SetText(QStringLiteral("(555) 12_-____"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("55512"));
    // With the mask cleared, ClipText returns the whole text.
    box.SetMask(QString());
    box.SetText(QStringLiteral("free text"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("free text"));
}

TEST(MaskedEditTest, TypingFillsTheInputPositionsOnly)
{
    MaskedEdit box;
    box.SetMask(QStringLiteral("##/##/##"));
    box.setCursorPosition(0);
    // The cursor skips the fixed slashes, and 'x' is dropped because the next position takes a
    // digit, so "1231x99" fills "12/31/99".
    QTest::keyClicks(&box, QStringLiteral("1231x99"));
    EXPECT_EQ(box.Text(), QStringLiteral("12/31/99"));
}

TEST(MaskedEditTest, EscapedCharactersStayFixedAndCaseMarksTakeNoPosition)
{
    MaskedEdit box;
    box.SetMask(QStringLiteral("\\#>??"));
    EXPECT_EQ(box.EmptyForm(), QStringLiteral("#__"));
    EXPECT_EQ(box.Text(), QStringLiteral("#__"));
    box.setCursorPosition(0);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    EXPECT_EQ(box.Text(), QStringLiteral("#AB"));
    EXPECT_EQ(box.ClipText(), QStringLiteral("AB"));
}

TEST(MaskedEditTest, PromptCharAndMaxLengthRefuseBadValues)
{
    MaskedEdit box;
    box.SetMask(QStringLiteral("##/##/##"));
    // The new prompt replaces '_' in every empty input position at once.
    box.SetPromptChar(QStringLiteral("*"));
    EXPECT_EQ(box.Text(), QStringLiteral("**/**/**"));
    // A prompt must be exactly one character, and MaxLength must not be negative; the other values
    // tried here raise 380.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { box.SetPromptChar(QString()); }), 380);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { box.SetPromptChar(QStringLiteral("__")); }), 380);
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { box.SetMaxLength(-1); }), 380);

    // Without a mask the box holds at most MaxLength characters; letters of the input-mask
    // language stay plain fixed characters in a mask.
    box.SetMask(QString());
    // Without a mask, text longer than MaxLength is cut rather than refused: seven characters keep
    // their first five.
    box.SetMaxLength(5);
    box.SetText(QStringLiteral("1234567"));
    EXPECT_EQ(box.Text(), QStringLiteral("12345"));
    // The '*' prompt set earlier carries over the mask change and the clearing, so the three '#'
    // positions show as "***".
    box.SetMask(QStringLiteral("Nr ###"));
    box.SetText(QString());
    EXPECT_EQ(box.Text(), QStringLiteral("Nr ***"));
}

}  // namespace
