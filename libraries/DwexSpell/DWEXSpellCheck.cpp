#include "libraries/DwexSpell/DWEXSpellCheck.h"

#include "libraries/DwexSpell/CTextBoxAdapter.h"
#include "libraries/DwexSpell/frmSpellConsult.h"
#include "platform/spelling/HunspellEngine.h"
#include "platform/spelling/WordParser.h"

namespace dwexspell {

namespace {
using spelling::ConsultCode;

bool replacesWord(ConsultCode code)
{
    switch (static_cast<std::int32_t>(code)) {
    case 2:
    case 6:
    case 132:
    case 262:
    case 388: return true;
    default: return false;
    }
}

// Works on the word selected in the box: asks about it when the quiet check rejects it and
// puts the replacement in its place. Returns the text that now stands there, or nothing
// when the user stopped the check.
std::optional<QString> consultAbout(spelling::SpellSession& session, TextBox& box, const QString& word)
{
    if (session.checkWord(word))
        return word;
    const spelling::ConsultResult result = session.consult(word);
    if (result.code == ConsultCode::Stop)
        return std::nullopt;
    if (!replacesWord(result.code))
        return word;
    box.SetSelText(QString());
    box.SetSelText(result.word);
    return result.word;
}
}  // namespace

DWEXSpellCheck::DWEXSpellCheck() = default;

DWEXSpellCheck::DWEXSpellCheck(std::shared_ptr<spelling::SpellEngine> engine) : m_engine(std::move(engine)) {}

spelling::SpellEngine& DWEXSpellCheck::engine()
{
    // The dictionary loads at the first check, so a missing one fails the check, not the creation.
    if (!m_engine) {
        m_engine = std::make_shared<spelling::HunspellEngine>(
            std::make_shared<spelling::Dictionary>(spelling::Dictionary::defaultBasePath()), &frmSpellConsult::Ask);
    }
    return *m_engine;
}

void DWEXSpellCheck::SpellNow(QWidget* anTextBox, bool IsRTF)
{
    const std::unique_ptr<TextBox> box = CTextBoxAdapter::Wrap(anTextBox);
    SpellNow(box.get(), IsRTF);
}

void DWEXSpellCheck::SpellNow(TextBox* anTextBox, bool /*IsRTF*/)
{
    if (!anTextBox)
        return;
    TextBox& box = *anTextBox;
    QString text = box.Text();
    const std::unique_ptr<spelling::SpellSession> session = engine().openSession();
    std::optional<spelling::WordSpan> word = spelling::WordParser::next(text, 0);
    while (word) {
        box.SetSelStart(word->start);
        box.SetSelLength(word->length);
        const std::optional<QString> standing = consultAbout(*session, box, box.SelText());
        if (!standing)
            break;
        // The box is read again: a replacement may be longer or shorter than the word.
        text = box.Text();
        word = spelling::WordParser::next(text, word->start + standing->size());
    }
    box.SetSelLength(0);
}

void DWEXSpellCheck::SelectionSpell(QWidget* vTextBox)
{
    const std::unique_ptr<TextBox> box = CTextBoxAdapter::Wrap(vTextBox);
    SelectionSpell(box.get());
}

void DWEXSpellCheck::SelectionSpell(TextBox* vTextBox)
{
    if (!vTextBox)
        return;
    TextBox& box = *vTextBox;
    // The check walks its own copy of the selection, kept in step with every replacement.
    QString selection = box.SelText();
    const qsizetype base = box.SelStart();
    const std::unique_ptr<spelling::SpellSession> session = engine().openSession();
    std::optional<spelling::WordSpan> word = spelling::WordParser::next(selection, 0);
    while (word) {
        box.SetSelStart(base + word->start);
        box.SetSelLength(word->length);
        const std::optional<QString> standing = consultAbout(*session, box, selection.mid(word->start, word->length));
        if (!standing)
            break;
        selection.replace(word->start, word->length, *standing);
        word = spelling::WordParser::next(selection, word->start + standing->size());
    }
    box.SetSelLength(0);
}

}  // namespace dwexspell
