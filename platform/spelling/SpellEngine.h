#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace spelling {

// The user's answer when consulted about a word, with the numbers callers act on.
enum class ConsultCode : std::int32_t {
    Ignore = 1,
    Replace = 2,
    IgnoreAll = 3,
    ReplaceAll = 6,
    Stop = 36,
};

struct ConsultResult {
    ConsultCode code = ConsultCode::Ignore;
    QString word;  // the replacement for Replace and ReplaceAll
};

// One check of one text: it remembers the words the user chose to ignore or replace
// throughout. It ends when it is destroyed, whatever way the check left.
class SpellSession {
public:
    virtual ~SpellSession() = default;
    // True when the word needs no question (known, or ignored throughout this session).
    virtual bool checkWord(const QString& word) = 0;
    // Asks the user about a word the quiet check rejected.
    virtual ConsultResult consult(const QString& word) = 0;
};

class SpellEngine {
public:
    virtual ~SpellEngine() = default;
    virtual std::unique_ptr<SpellSession> openSession() = 0;
};

}  // namespace spelling
