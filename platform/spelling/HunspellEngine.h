#pragma once

#include "platform/spelling/Dictionary.h"
#include "platform/spelling/SpellEngine.h"

#include <functional>

namespace spelling {

// Checks words against a Hunspell dictionary and asks the user through a consultant (the
// consult dialog in the program, a script in tests) with the dictionary's suggestions.
class HunspellEngine : public SpellEngine {
public:
    using Consultant = std::function<ConsultResult(const QString& word, const QStringList& suggestions)>;

    HunspellEngine(std::shared_ptr<const Dictionary> dictionary, Consultant consultant);

    std::unique_ptr<SpellSession> openSession() override;

private:
    std::shared_ptr<const Dictionary> m_dictionary;
    Consultant m_consultant;
};

}  // namespace spelling
