#pragma once

#include "libraries/DwexSpell/TextBox.h"
#include "platform/component/ClassRegistry.h"
#include "platform/spelling/SpellEngine.h"

#include <memory>

class QWidget;

namespace dwexspell {

// Checks the spelling of a text box word by word: each word is selected in the box, checked
// quietly, and only a word the dictionary rejects is shown to the user, whose replacement
// goes into the box in its place. One call is one engine session, ended however the call ends.
class DWEXSpellCheck : public com::ComObject {
public:
    static inline const QString ProgId = QStringLiteral("DWSpell.DWEXSpellCheck");
    static inline const QString ClassId = QStringLiteral("{8BFAFE6B-2B05-11D4-A760-004005A2C5C1}");

    // Checks against the system dictionary and asks the user through the consult dialog.
    DWEXSpellCheck();
    explicit DWEXSpellCheck(std::shared_ptr<spelling::SpellEngine> engine);

    // The whole text of the box. IsRTF changes nothing: a rich text box is checked by its text.
    void SpellNow(QWidget* anTextBox, bool IsRTF);
    void SpellNow(TextBox* anTextBox, bool IsRTF);
    // Only the selected part of the box.
    void SelectionSpell(QWidget* vTextBox);
    void SelectionSpell(TextBox* vTextBox);

private:
    spelling::SpellEngine& engine();

    std::shared_ptr<spelling::SpellEngine> m_engine;
};

}  // namespace dwexspell
