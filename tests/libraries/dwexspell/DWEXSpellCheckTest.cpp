/*
 * Tests DWEXSpellCheck over a tiny dictionary, with a scripted user who answers each consult
 * dialog in the order the answers were queued. Each checker runs on a CountingEngine that wraps
 * the Hunspell engine and counts sessions opened and destroyed. That lets tests prove a session
 * ends on empty input, on cancel and on failure. The scripted handlers read the word shown,
 * optionally type a replacement and click a named button. The cases cover plain and rich boxes,
 * selection-only checks, creation through the class registry, a missing dictionary and the consult
 * form on its own.
 */
#include "libraries/DwexSpell/DWEXSpellCheck.h"
#include "libraries/DwexSpell/RegisterDwexSpell.h"
#include "libraries/DwexSpell/frmSpellConsult.h"
#include "platform/spelling/HunspellEngine.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "tests/support/RaisedError.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using dwexspell::DWEXSpellCheck;
using dwexspell::frmSpellConsult;

namespace {
// The project's own tiny dictionary: the, quick, brown, fox, jumps, over, lazy, dog, word(s),
// colour(s), replacement, is.
const QString TinyDictionary = QStringLiteral(TEST_SOURCE_DIR "/../../platform/spelling/tiny");

// Counts the sessions it opens and the ones that ended.
class CountingEngine : public spelling::SpellEngine {
public:
    explicit CountingEngine(std::shared_ptr<spelling::SpellEngine> inner) : m_inner(std::move(inner)) {}

    std::unique_ptr<spelling::SpellSession> openSession() override
    {
        ++opened;
        // The session holds a reference to ended, so the engine must outlive every session it
        // opened.
        return std::make_unique<Session>(m_inner->openSession(), ended);
    }

    // opened rises in openSession and ended in each session's destructor; equal counts mean no
    // session outlived the check.
    int opened = 0;
    int ended = 0;

private:
    class Session : public spelling::SpellSession {
    public:
        Session(std::unique_ptr<spelling::SpellSession> inner, int& ended) : m_inner(std::move(inner)), m_ended(ended) {}
        // Counting in the destructor also counts a session dropped while an exception unwinds, not
        // only one closed normally.
        ~Session() override { ++m_ended; }
        bool checkWord(const QString& word) override { return m_inner->checkWord(word); }
        spelling::ConsultResult consult(const QString& word) override { return m_inner->consult(word); }

    private:
        std::unique_ptr<spelling::SpellSession> m_inner;
        int& m_ended;
    };

    std::shared_ptr<spelling::SpellEngine> m_inner;
};

struct Checker {
    // The Hunspell engine is given frmSpellConsult::Ask, which is how its consults reach the
    // dialogs the scripted user answers.
    Checker()
        : engine(std::make_shared<CountingEngine>(std::make_shared<spelling::HunspellEngine>(
              std::make_shared<spelling::Dictionary>(TinyDictionary), &frmSpellConsult::Ask))),
          check(engine)
    {
    }
    // Declared before check, so it is already built when check(engine) runs in the initializer
    // list.
    std::shared_ptr<CountingEngine> engine;
    DWEXSpellCheck check;
};

// The scripted user: notes the word asked about, types a replacement if given and presses a
// button of the consult dialog.
ui::ScriptedUi::DialogHandler press(const char* buttonName, QStringList* asked, const QString& changeTo = {})
{
    // Captures by value so the handler outlives press; the asked pointer must still be valid when
    // the dialog is shown.
    return [=](QDialog& dialog) {
        if (asked)
            asked->append(dialog.findChild<QLineEdit*>(QStringLiteral("txtWord"))->text());
        // A null changeTo leaves whatever the dialog put in txtChangeTo; an empty but non-null one
        // would clear it.
        if (!changeTo.isNull())
            dialog.findChild<QLineEdit*>(QStringLiteral("txtChangeTo"))->setText(changeTo);
        dialog.findChild<QPushButton*>(QString::fromLatin1(buttonName))->click();
        return dialog.result();
    };
}
// A checker over the tiny dictionary and a scripted user who notes each word asked about.
class DwexSpellTest : public ::testing::Test {
protected:
    // Each dialog the check opens takes the next queued answer.
    void answer(const char* buttonName, const QString& changeTo = {}) { scripted.queueDialog(press(buttonName, &asked, changeTo)); }

    ui::ScriptedUi scripted;
    Checker checker;
    QStringList asked;
};
}  // namespace

TEST(DWEXSpellCheckTest, NoBoxOpensNoSessionAndAnEmptyBoxOneThatEnds)
{
    ui::ScriptedUi scripted;
    Checker checker;
    // A null box must neither open a session nor raise.
    checker.check.SpellNow(static_cast<QWidget*>(nullptr), false);
    checker.check.SelectionSpell(static_cast<QWidget*>(nullptr));
    EXPECT_EQ(checker.engine->opened, 0);

    QLineEdit box;
    // An empty box still opens a session and ends it, but shows no dialog.
    checker.check.SpellNow(&box, false);
    EXPECT_EQ(checker.engine->opened, 1);
    EXPECT_EQ(checker.engine->ended, 1);
    EXPECT_FALSE(box.hasSelectedText());
    EXPECT_TRUE(scripted.dialogTitles().empty());

    QLabel notABox;
    // A widget that is not a text box raises error 438.
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { checker.check.SpellNow(&notABox, false); }), 438);
}

TEST_F(DwexSpellTest, AsksOnlyAboutUnknownWordsAndReplacesThem)
{
    // The dictionary knows "dog" but not "dogs", and the number 2 is not asked about.
    QLineEdit box(QStringLiteral("The quikc brown fox, 2 lazy dogs."));
    QStringList suggestions;
    // This handler records the offered suggestions, then replaces with what txtChangeTo already
    // holds, which the final text shows to be "quick".
    scripted.queueDialog([&](QDialog& dialog) {
        const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstSuggestions"));
        for (int i = 0; i < list->count(); ++i)
            suggestions.append(list->item(i)->text());
        return press("cmdReplace", &asked)(dialog);
    });
    answer("cmdReplace", QStringLiteral("dog"));
    checker.check.SpellNow(&box, false);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("quikc"), QStringLiteral("dogs")}));
    EXPECT_TRUE(suggestions.contains(QStringLiteral("quick")));
    EXPECT_EQ(box.text(), QStringLiteral("The quick brown fox, 2 lazy dog."));
    // Two dialogs but one session, which ends once the walk is done.
    EXPECT_EQ(scripted.dialogTitles(), (std::vector<QString>{QStringLiteral("Spelling"), QStringLiteral("Spelling")}));
    EXPECT_EQ(checker.engine->ended, 1);
    EXPECT_FALSE(box.hasSelectedText());
}

TEST(DWEXSpellCheckTest, ReplacementsOfAnyLengthKeepTheWalkInStep)
{
    // The same walk is run both plain and rich over the same kind of box.
    for (const bool isRtf : {false, true}) {
        SCOPED_TRACE(isRtf);
        ui::ScriptedUi scripted;
        Checker checker;
        // Words and replacements longer than any fixed buffer would hold.
        const QString longWord = QString(45, QLatin1Char('y'));
        const QString longReplacement = QStringLiteral("replacement").repeated(5);
        // "xx" grows from 2 to 55 characters, so the walk must step past the whole replacement to
        // reach the 45-character word; "fox" and "dog" are known, and "zz" after the newline is
        // asked last.
        QPlainTextEdit box(QStringLiteral("xx fox ") + longWord + QStringLiteral(" dog\nzz"));
        QStringList asked;
        scripted.queueDialog(press("cmdReplace", &asked, longReplacement));
        scripted.queueDialog(press("cmdReplace", &asked, QStringLiteral("is")));
        scripted.queueDialog(press("cmdReplace", &asked, QStringLiteral("the")));
        checker.check.SpellNow(&box, isRtf);
        EXPECT_EQ(asked, (QStringList{QStringLiteral("xx"), longWord, QStringLiteral("zz")}));
        EXPECT_EQ(box.toPlainText(), longReplacement + QStringLiteral(" fox is dog\nthe"));
    }
}

TEST_F(DwexSpellTest, IgnoreLeavesTheWordAndTheAllAnswersHoldForTheCheck)
{
    // Ignore All on "teh" skips its later copies, Replace All turns both "dgo" into "dog", and
    // Ignore leaves "blah".
    QLineEdit box(QStringLiteral("teh fox teh dgo teh dgo blah"));
    answer("cmdIgnoreAll");
    answer("cmdReplaceAll", QStringLiteral("dog"));
    answer("cmdIgnore");
    checker.check.SpellNow(&box, false);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("teh"), QStringLiteral("dgo"), QStringLiteral("blah")}));
    EXPECT_EQ(box.text(), QStringLiteral("teh fox teh dog teh dog blah"));
}

TEST_F(DwexSpellTest, CancelStopsAtTheWordAndEndsTheSession)
{
    QLineEdit box(QStringLiteral("quikc brwn foxx dogg"));
    answer("cmdIgnore");
    answer("cmdIgnore");
    answer("cmdCancel");
    checker.check.SpellNow(&box, false);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("quikc"), QStringLiteral("brwn"), QStringLiteral("foxx")}));
    EXPECT_EQ(box.text(), QStringLiteral("quikc brwn foxx dogg"));
    EXPECT_FALSE(box.hasSelectedText());
    // Position 11 is the start of "foxx", the word at which the user cancelled ("quikc brwn " is
    // 11 characters).
    EXPECT_EQ(box.cursorPosition(), 11);
    EXPECT_EQ(checker.engine->ended, 1);

    // Esc and the close box stop too.
    scripted.queueDialog([](QDialog& dialog) {
        dialog.reject();
        return dialog.result();
    });
    checker.check.SpellNow(&box, false);
    EXPECT_EQ(scripted.dialogTitles().size(), 4u);
    EXPECT_EQ(box.cursorPosition(), 0);
}

TEST_F(DwexSpellTest, RichTextKeepsItsFormattingAroundAReplacement)
{
    QTextEdit box;
    // In plain text "the " is 0–3, "quickest" 4–11, the paragraph break 22, "dog" 23–25 and "over"
    // from 27.
    box.setHtml(QStringLiteral("<p>the <b>quikc</b> <i>brown</i> fox</p><p><u>dgo</u> over</p>"));
    answer("cmdReplace", QStringLiteral("quickest"));
    answer("cmdReplace", QStringLiteral("dog"));
    checker.check.SpellNow(&box, true);
    ASSERT_EQ(box.toPlainText(), QStringLiteral("the quickest brown fox\ndog over"));
    const auto formatAt = [&box](int position) {
        QTextCursor cursor(box.document());
        cursor.setPosition(position + 1);  // the format of the character at position
        return cursor.charFormat();
    };
    EXPECT_NE(formatAt(3).fontWeight(), QFont::Bold);  // the blank before the word
    // All eight characters of "quickest" stay bold, though the word replaced had five.
    for (int i = 4; i < 12; ++i)
        EXPECT_EQ(formatAt(i).fontWeight(), QFont::Bold) << i;
    EXPECT_NE(formatAt(12).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatAt(13).fontItalic());
    EXPECT_TRUE(formatAt(23).fontUnderline());  // "dog" in the second paragraph
    EXPECT_TRUE(formatAt(25).fontUnderline());
    EXPECT_FALSE(formatAt(27).fontUnderline());
    // Replacing words neither splits nor merges paragraphs.
    EXPECT_EQ(box.document()->blockCount(), 2);
}

TEST_F(DwexSpellTest, WordsInsideTablesAreSelectedWhereTheyStand)
{
    QTextEdit box;
    // The table's cells hold "quikc" and "dgo"; each is asked about in reading order and replaced
    // inside its own cell.
    box.setHtml(QStringLiteral("<p>teh</p><table><tr><td>quikc</td><td>dgo</td></tr></table><p>foxx</p>"));
    answer("cmdReplace", QStringLiteral("the"));
    answer("cmdReplace", QStringLiteral("quick"));
    answer("cmdReplace", QStringLiteral("dog"));
    answer("cmdReplace", QStringLiteral("fox"));
    checker.check.SpellNow(&box, true);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("teh"), QStringLiteral("quikc"), QStringLiteral("dgo"), QStringLiteral("foxx")}));
    EXPECT_EQ(box.toPlainText(), QStringLiteral("the\nquick\ndog\n\nfox"));
}

TEST(DWEXSpellCheckTest, SelectionSpellChecksOnlyTheSelection)
{
    struct Case {
        const char* name;
        QString before;
        QString after;
    };
    // The second case puts 40000 characters before the selection, so the selection starts beyond
    // 32767.
    const Case cases[] = {
        {"short text", QStringLiteral("teh "), QStringLiteral(" dogg")},
        {"selection beyond 32767", QStringLiteral("the ").repeated(10000), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ScriptedUi scripted;
        Checker checker;
        QLineEdit box;
        // QLineEdit caps text at 32767 characters by default; raising the cap lets the long case's
        // text fit.
        box.setMaxLength(100000);
        box.setText(c.before + QStringLiteral("quikc brwn") + c.after);
        // The selection is exactly "quikc brwn", so "teh" and "dogg" outside it are never asked
        // about.
        box.setSelection(static_cast<int>(c.before.size()), 10);
        QStringList asked;
        scripted.queueDialog(press("cmdReplace", &asked, QStringLiteral("quickest")));
        scripted.queueDialog(press("cmdReplace", &asked, QStringLiteral("brown")));
        checker.check.SelectionSpell(&box);
        EXPECT_EQ(asked, (QStringList{QStringLiteral("quikc"), QStringLiteral("brwn")}));
        EXPECT_EQ(box.text(), c.before + QStringLiteral("quickest brown") + c.after);
        EXPECT_EQ(checker.engine->ended, 1);
    }
}

TEST_F(DwexSpellTest, AFailureInTheMiddleStillEndsTheSession)
{
    // Made on the heap because the handler deletes it.
    auto* box = new QLineEdit(QStringLiteral("quikc brwn"));
    // The box goes away while the user is asked about its first word.
    scripted.queueDialog([box](QDialog& dialog) {
        delete box;
        return press("cmdIgnore", nullptr)(dialog);
    });
    // Losing the box in the middle of the check raises ComError, yet the one session opened still
    // ends.
    EXPECT_THROW(checker.check.SpellNow(box, false), com::ComError);
    EXPECT_EQ(checker.engine->opened, 1);
    EXPECT_EQ(checker.engine->ended, 1);
}

TEST(DWEXSpellCheckTest, TheRegisteredCheckerUsesTheSystemDictionary)
{
    RegisterDwexSpell();
    // With the variable unset, the registered checker falls back to the system's dictionary, which
    // must know "necessary".
    qunsetenv("TARNWELL_SPELL_DICTIONARY");
    // The checker can be created both by class id and by ProgID.
    const auto check = com::ClassRegistry::instance().createObjectAs<DWEXSpellCheck>(
        QStringLiteral("{8bfafe6b-2b05-11d4-a760-004005a2c5c1}"));
    EXPECT_TRUE(com::ClassRegistry::instance().createObjectAs<DWEXSpellCheck>(QStringLiteral("DWSpell.DWEXSpellCheck")));
    ui::ScriptedUi scripted;
    QStringList asked;
    scripted.queueDialog(press("cmdReplace", &asked));
    QTextEdit box(QStringLiteral("It is necessary, not neccessary."));
    check->SpellNow(&box, true);
    EXPECT_EQ(asked, QStringList{QStringLiteral("neccessary")});
    EXPECT_EQ(box.toPlainText(), QStringLiteral("It is necessary, not necessary."));
}

TEST(DWEXSpellCheckTest, AMissingDictionaryFailsTheCheckNotTheCreation)
{
    // The path names no dictionary: creating the checker succeeds, but the check raises 53 before
    // any dialog.
    qputenv("TARNWELL_SPELL_DICTIONARY", TEST_SOURCE_DIR "/nosuch");
    DWEXSpellCheck check;
    ui::ScriptedUi scripted;
    QLineEdit box(QStringLiteral("quikc"));
    EXPECT_EQ(testsupport::errorNumberRaisedBy([&] { check.SpellNow(&box, false); }), 53);
    // Unset again so later tests use the default dictionary lookup.
    qunsetenv("TARNWELL_SPELL_DICTIONARY");
    EXPECT_EQ(box.text(), QStringLiteral("quikc"));
    EXPECT_TRUE(scripted.dialogTitles().empty());
}

TEST(frmSpellConsultTest, ShowsTheWordAndFillsChangeToFromTheSuggestions)
{
    frmSpellConsult withSuggestions(QStringLiteral("teh"), {QStringLiteral("the"), QStringLiteral("tech")});
    EXPECT_EQ(withSuggestions.findChild<QLineEdit*>(QStringLiteral("txtWord"))->text(), QStringLiteral("teh"));
    // changeTo starts as the first suggestion and then follows the selected row.
    EXPECT_EQ(withSuggestions.changeTo(), QStringLiteral("the"));
    withSuggestions.findChild<QListWidget*>(QStringLiteral("lstSuggestions"))->setCurrentRow(1);
    EXPECT_EQ(withSuggestions.changeTo(), QStringLiteral("tech"));

    frmSpellConsult without(QStringLiteral("Tarnwell"), {});
    // With no suggestions, changeTo holds the word itself and the list shows a single disabled
    // item.
    EXPECT_EQ(without.changeTo(), QStringLiteral("Tarnwell"));
    const auto* list = without.findChild<QListWidget*>(QStringLiteral("lstSuggestions"));
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->flags(), Qt::NoItemFlags);
}
