/*
 * Loads a Hunspell .aff and .dic pair and carries words between QString and the dictionary's
 * encoding for check and suggest. The encoding is read once, at construction: UTF-8 when the
 * dictionary names it, otherwise Latin-1.
 */
#include "platform/spelling/Dictionary.h"

#include "platform/component/ComError.h"

#include <QFileInfo>
#include <hunspell/hunspell.hxx>

namespace spelling {

Dictionary::Dictionary(const QString& basePath)
{
    const QString aff = basePath + QStringLiteral(".aff");
    const QString dic = basePath + QStringLiteral(".dic");
    // Both files are checked before Hunspell is built, so a missing one raises FileNotFound naming
    // its path.
    for (const QString& path : {aff, dic}) {
        if (!QFileInfo(path).isFile())
            throw com::ComError(com::errors::FileNotFound, QStringLiteral("Dictionary"),
                                QStringLiteral("%1: %2").arg(com::errors::Text(com::errors::FileNotFound), path));
    }
    // Paths are passed to Hunspell as C strings in the file system's encoding.
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // Dictionaries are either UTF-8 or a single-byte set; the ones we ship with are UTF-8.
    m_utf8 = QString::fromStdString(m_hunspell->get_dict_encoding()).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
}

Dictionary::~Dictionary() = default;

QString Dictionary::defaultBasePath()
{
    const QString configured = qEnvironmentVariable("TARNWELL_SPELL_DICTIONARY");
    // An unset or empty variable falls back to the system path.
    return configured.isEmpty() ? QStringLiteral("/usr/share/hunspell/en_US") : configured;
}

QByteArray Dictionary::encode(const QString& word) const
{
    // Words are turned into the dictionary's encoding before Hunspell sees them; decode does the
    // reverse for suggestions.
    return m_utf8 ? word.toUtf8() : word.toLatin1();
}

QString Dictionary::decode(const std::string& bytes) const
{
    return m_utf8 ? QString::fromStdString(bytes) : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

bool Dictionary::check(const QString& word) const
{
    return m_hunspell->spell(encode(word).toStdString());
}

QStringList Dictionary::suggest(const QString& word) const
{
    QStringList suggestions;
    for (const std::string& suggestion : m_hunspell->suggest(encode(word).toStdString()))
        suggestions.append(decode(suggestion));
    return suggestions;
}

}  // namespace spelling
