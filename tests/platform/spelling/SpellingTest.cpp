/*
 * Tests Dictionary on a small word and affix pair from the source tree and on the system default.
 * It also tests WordParser's word-by-word scan of text. Finally it tests HunspellEngine's
 * sessions, which ask a callback about unknown words and remember IgnoreAll and ReplaceAll answers
 * within that session only. A missing dictionary is expected to raise error 53 with the affix
 * file's name in its description.
 */
#include "platform/spelling/Dictionary.h"
#include "platform/component/ComError.h"
#include "platform/spelling/HunspellEngine.h"
#include "platform/spelling/WordParser.h"
#include "tests/support/RaisedError.h"

#include <gtest/gtest.h>

using namespace spelling;

namespace {
// A base path without extension; the missing-pair test shows the affix file name is formed by
// adding .aff to it.
const QString TinyDictionary = QStringLiteral(TEST_SOURCE_DIR "/tiny");
}

TEST(HunspellDictionaryTest, ChecksAndSuggestsFromTheGivenPair)
{
    const Dictionary dictionary(TinyDictionary);
    EXPECT_TRUE(dictionary.check(QStringLiteral("quick")));
    EXPECT_TRUE(dictionary.check(QStringLiteral("words")));  // through the affix file
    EXPECT_TRUE(dictionary.check(QStringLiteral("Fox")));
    EXPECT_FALSE(dictionary.check(QStringLiteral("quikc")));
    EXPECT_FALSE(dictionary.check(QStringLiteral("colr")));
    // The suggestions only have to contain the expected word; their order and count are not
    // checked.
    EXPECT_TRUE(dictionary.suggest(QStringLiteral("quikc")).contains(QStringLiteral("quick")));
    EXPECT_TRUE(dictionary.suggest(QStringLiteral("teh")).contains(QStringLiteral("the")));
}

TEST(HunspellDictionaryTest, AMissingPairIsFileNotFound)
{
    // The constructor itself raises, and requiredErrorRaisedBy hands back the ComError it raised.
    const com::ComError error =
        testsupport::requiredErrorRaisedBy([] { Dictionary dictionary(QStringLiteral(TEST_SOURCE_DIR "/nosuch")); });
    EXPECT_EQ(error.number(), 53);
    EXPECT_TRUE(error.description().contains(QStringLiteral("nosuch.aff")));
}

TEST(HunspellDictionaryTest, TheSystemDictionaryIsEnglish)
{
    // The variable is cleared before defaultBasePath is read, so this test does not depend on how
    // the environment sets it.
    qunsetenv("TARNWELL_SPELL_DICTIONARY");
    const Dictionary dictionary(Dictionary::defaultBasePath());
    EXPECT_TRUE(dictionary.check(QStringLiteral("necessary")));
    EXPECT_FALSE(dictionary.check(QStringLiteral("neccessary")));
    EXPECT_TRUE(dictionary.suggest(QStringLiteral("neccessary")).contains(QStringLiteral("necessary")));
    EXPECT_TRUE(dictionary.check(QStringLiteral("don’t")));  // typographic apostrophe
}

TEST(SpellWordParserTest, FindsWordsOneAfterAnother)
{
    struct Case {
        const char* name;
        QString text;
        QStringList words;
    };
    const Case cases[] = {
        {"empty", QString(), {}},
        {"only blanks and signs", QStringLiteral("  -- , . "), {}},
        {"plain", QStringLiteral("the quick  fox."), {"the", "quick", "fox"}},
        {"apostrophes inside words only", QStringLiteral("'don't' O’Brien's"), {"don't", "O’Brien's"}},
        {"digits are no words", QStringLiteral("2nd row 12 of A4b ok"), {"row", "of", "ok"}},
        {"hyphens split", QStringLiteral("well-known"), {"well", "known"}},
        {"line breaks", QStringLiteral("one\r\ntwo\tthree"), {"one", "two", "three"}},
        {"accented letters", QStringLiteral("café naïve"), {"café", "naïve"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList words;
        qsizetype from = 0;
        // Each span is read as a start and a length. The next search begins right after the span,
        // and the loop ends when next returns no span.
        while (const auto span = WordParser::next(c.text, from)) {
            words.append(c.text.mid(span->start, span->length));
            from = span->start + span->length;
        }
        EXPECT_EQ(words, c.words);
    }
    // A start at the end of the text finds nothing.
    EXPECT_FALSE(WordParser::next(QStringLiteral("abc"), 3));
    EXPECT_EQ(WordParser::next(QStringLiteral("ab cd"), 1)->start, 1);  // a start inside a word reads its rest
}

TEST(HunspellEngineTest, SessionsRememberIgnoreAllAndReplaceAllForTheirOwnCheckOnly)
{
    QStringList asked;
    // The callback takes these answers in order, one per question, so the three questions below
    // receive IgnoreAll, ReplaceAll and then Ignore.
    QList<ConsultResult> answers{{ConsultCode::IgnoreAll, {}}, {ConsultCode::ReplaceAll, QStringLiteral("quick")},
                                {ConsultCode::Ignore, {}}};
    HunspellEngine engine(std::make_shared<Dictionary>(TinyDictionary), [&](const QString& word, const QStringList& suggestions) {
        asked.append(word);
        // For quikc the suggestions handed to the callback must include quick; other words pass
        // this check unconditionally.
        EXPECT_EQ(word != QStringLiteral("quikc") || suggestions.contains(QStringLiteral("quick")), true);
        return answers.takeFirst();
    });
    {
        const auto session = engine.openSession();
        // dog is in the dictionary, so checkWord succeeds without asking the callback.
        EXPECT_TRUE(session->checkWord(QStringLiteral("dog")));
        EXPECT_FALSE(session->checkWord(QStringLiteral("Tarnwell")));
        EXPECT_EQ(session->consult(QStringLiteral("Tarnwell")).code, ConsultCode::IgnoreAll);
        EXPECT_TRUE(session->checkWord(QStringLiteral("Tarnwell")));
        EXPECT_EQ(session->consult(QStringLiteral("quikc")).word, QStringLiteral("quick"));
        // The second time the session answers by itself.
        const ConsultResult again = session->consult(QStringLiteral("quikc"));
        EXPECT_EQ(again.code, ConsultCode::ReplaceAll);
        EXPECT_EQ(again.word, QStringLiteral("quick"));
    }
    // A new session from the same engine starts without the first session's answers. Tarnwell is
    // unknown again, and quikc is asked about anew and gets the third answer, Ignore.
    const auto fresh = engine.openSession();
    EXPECT_FALSE(fresh->checkWord(QStringLiteral("Tarnwell")));
    EXPECT_EQ(fresh->consult(QStringLiteral("quikc")).code, ConsultCode::Ignore);
    // Three questions in all, because the repeated quikc in the first session was answered from
    // memory.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Tarnwell"), QStringLiteral("quikc"), QStringLiteral("quikc")}));
}
