#pragma once

#include "platform/spelling/SpellEngine.h"

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmSpellConsult;
}

namespace dwexspell {

// Asks the user about one word the dictionary does not know: the word, a "Change to" text
// filled from the suggestions, and Replace, Replace All, Ignore, Ignore All and Cancel. Each
// button ends the dialog with its answer's code; Esc and the close box answer Stop.
class frmSpellConsult : public QDialog {
    Q_OBJECT

public:
    frmSpellConsult(const QString& word, const QStringList& suggestions, QWidget* parent = nullptr);
    ~frmSpellConsult() override;

    QString changeTo() const;

    // Shows the dialog through the UI service and turns the user's choice into an answer.
    static spelling::ConsultResult Ask(const QString& word, const QStringList& suggestions);

private:
    void answer(spelling::ConsultCode code);

    std::unique_ptr<Ui::frmSpellConsult> m_ui;
};

}  // namespace dwexspell
