#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

namespace spelling {

// One Hunspell dictionary (an .aff and .dic pair), loaded once and read-only afterwards.
class Dictionary {
public:
    // basePath is the pair's path without its ending, e.g. "/usr/share/hunspell/en_US".
    // Raises 53 (file not found) when either file is missing.
    explicit Dictionary(const QString& basePath);
    ~Dictionary();
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    bool check(const QString& word) const;
    QStringList suggest(const QString& word) const;

    // The en-US dictionary of the system, or the pair named by TARNWELL_SPELL_DICTIONARY.
    static QString defaultBasePath();

private:
    QByteArray encode(const QString& word) const;
    QString decode(const std::string& bytes) const;

    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};

}  // namespace spelling
