/*
 * Builds the consult dialog from a word and its suggestions, connects each button to a
 * ConsultCode, and turns the dialog's exit code back into a ConsultResult. Every button goes
 * through answer, which ends the dialog with the code as its int result. Ask then maps that
 * result, taking the Change to text only for the two replace codes and answering Stop for anything
 * else.
 */
#include "libraries/DwexSpell/frmSpellConsult.h"

#include "ui_frmSpellConsult.h"

#include "platform/ui/UiService.h"

#include <QApplication>

namespace dwexspell {

using spelling::ConsultCode;

frmSpellConsult::frmSpellConsult(const QString& word, const QStringList& suggestions, QWidget* parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmSpellConsult>())
{
    m_ui->setupUi(this);
    m_ui->txtWord->setText(word);
    if (suggestions.isEmpty()) {
        // With no suggestions, a disabled placeholder row fills the list and Change to starts as
        // the word itself, so Replace would put back the same word.
        auto* none = new QListWidgetItem(tr("(no suggestions)"), m_ui->lstSuggestions);
        none->setFlags(Qt::NoItemFlags);
        m_ui->txtChangeTo->setText(word);
    } else {
        m_ui->lstSuggestions->addItems(suggestions);
        // The first suggestion is preselected and copied into Change to, selected, so that typing
        // overwrites it.
        m_ui->lstSuggestions->setCurrentRow(0);
        m_ui->txtChangeTo->setText(suggestions.constFirst());
    }
    m_ui->txtChangeTo->selectAll();
    m_ui->txtChangeTo->setFocus();
    // Picking another row copies its text into Change to, replacing anything typed there.
    connect(m_ui->lstSuggestions, &QListWidget::currentTextChanged, m_ui->txtChangeTo, &QLineEdit::setText);
    connect(m_ui->lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { answer(ConsultCode::Replace); });
    connect(m_ui->cmdReplace, &QPushButton::clicked, this, [this] { answer(ConsultCode::Replace); });
    connect(m_ui->cmdReplaceAll, &QPushButton::clicked, this, [this] { answer(ConsultCode::ReplaceAll); });
    connect(m_ui->cmdIgnore, &QPushButton::clicked, this, [this] { answer(ConsultCode::Ignore); });
    connect(m_ui->cmdIgnoreAll, &QPushButton::clicked, this, [this] { answer(ConsultCode::IgnoreAll); });
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, [this] { answer(ConsultCode::Stop); });
}

frmSpellConsult::~frmSpellConsult() = default;

QString frmSpellConsult::changeTo() const
{
    return m_ui->txtChangeTo->text();
}

void frmSpellConsult::answer(ConsultCode code)
{
    // The code's integer value becomes the dialog's result, which Ask casts back.
    done(static_cast<int>(code));
}

spelling::ConsultResult frmSpellConsult::Ask(const QString& word, const QStringList& suggestions)
{
    frmSpellConsult dialog(word, suggestions, QApplication::activeWindow());
    // The dialog runs through the current UI service, and its int result is read back as a
    // ConsultCode.
    const int result = ui::UiService::current().execDialog(dialog);
    switch (static_cast<ConsultCode>(result)) {
    case ConsultCode::Replace:
    case ConsultCode::ReplaceAll:
        // Only the replace codes carry the Change to text.
        return {static_cast<ConsultCode>(result), dialog.changeTo()};
    case ConsultCode::Ignore:
    case ConsultCode::IgnoreAll:
        return {static_cast<ConsultCode>(result), {}};
    default:
        // Cancel, Esc and the close box all stop the check.
        return {ConsultCode::Stop, {}};
    }
}

}  // namespace dwexspell
