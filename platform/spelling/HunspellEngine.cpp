/*
 * Creates spell sessions that share one dictionary and one consultant, while each session keeps
 * its own record of IgnoreAll and ReplaceAll answers. checkWord accepts a word that is ignored or
 * known. consult first answers from remembered replacements; otherwise it asks the consultant with
 * the dictionary's suggestions and records any answer that applies throughout.
 */
#include "platform/spelling/HunspellEngine.h"

#include <QHash>
#include <QSet>

namespace spelling {

namespace {
class HunspellSession : public SpellSession {
public:
    HunspellSession(std::shared_ptr<const Dictionary> dictionary, HunspellEngine::Consultant consultant)
        : m_dictionary(std::move(dictionary)), m_consultant(std::move(consultant))
    {
    }

    bool checkWord(const QString& word) override
    {
        // Ignored words match exactly, letter case included, because the set compares whole
        // strings.
        return m_ignored.contains(word) || m_dictionary->check(word);
    }

    ConsultResult consult(const QString& word) override
    {
        // A word already replaced throughout is answered without asking the consultant again.
        const auto replacement = m_replacements.constFind(word);
        if (replacement != m_replacements.cend())
            return ConsultResult{ConsultCode::ReplaceAll, replacement.value()};
        ConsultResult result = m_consultant(word, m_dictionary->suggest(word));
        if (result.code == ConsultCode::IgnoreAll)
            m_ignored.insert(word);
        else if (result.code == ConsultCode::ReplaceAll)
            m_replacements.insert(word, result.word);
        return result;
    }

private:
    std::shared_ptr<const Dictionary> m_dictionary;
    HunspellEngine::Consultant m_consultant;
    QSet<QString> m_ignored;
    QHash<QString, QString> m_replacements;
};
}  // namespace

HunspellEngine::HunspellEngine(std::shared_ptr<const Dictionary> dictionary, Consultant consultant)
    : m_dictionary(std::move(dictionary)), m_consultant(std::move(consultant))
{
}

std::unique_ptr<SpellSession> HunspellEngine::openSession()
{
    // Each session starts with empty ignore and replace records.
    return std::make_unique<HunspellSession>(m_dictionary, m_consultant);
}

}  // namespace spelling
