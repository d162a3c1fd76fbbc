#pragma once

#include "engine/codes/LookupKey.h"
#include "platform/component/ComError.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <optional>

namespace engine {

// Translates values between flat files and the staging database by the translation items of the
// staging table codetrans (code type, file-side value, Solvan-side value). The items are read
// once, when the translator is made, into two hash indexes (one per direction) that keep the
// first item in table order for every code type and value, so a translation costs two hash
// look-ups. The code type and value given are trimmed; they compare with the items' as a
// record-set filter compares (trailing blanks and letter case ignored).
class CCodeTranslator {
public:
    // What RequireItems raises when the items could not be read (%1 the reason).
    static const QString ItemsNotRead;

    // Reads the items through the global data-access object. A failed read goes to the error
    // trap and is kept: the translator then translates nothing, and RequireItems raises it.
    CCodeTranslator();

    // Raises why the items could not be read, when they could not: a field translated by them
    // would pass untranslated, and such a value is neither stored nor written to a file.
    void RequireItems() const;

    // The Solvan-side value of the first item of the code type whose file-side value equals the
    // value; the value trimmed when there is none (or the code type is blank).
    QString ImportToSolvan(const QString& strImportCodeTypeId, const QString& strImportCodeId) const;
    // The file-side value of the first item of the code type whose Solvan-side value equals the
    // value; the value trimmed when there is none (or the code type is blank).
    QString SolvanToExport(const QString& strExportCodeTypeId, const QString& strSolvanCodeId) const;

    // The items of one code type in one direction, found once for every value of a field; valid
    // as long as the translator.
    class CodeType {
    public:
        // The value the item of the trimmed value translates it to, or nothing: the translation
        // gives the value trimmed then.
        const QString* Translation(QStringView trimmed) const;

    private:
        friend class CCodeTranslator;
        const FirstMatchIndex<QString>* m_values = nullptr;
    };
    // The file-side items of one code type: a Translation is what ImportToSolvan gives.
    CodeType ImportCodeType(const QString& strImportCodeTypeId) const;
    // The Solvan-side items of one code type: a Translation is what SolvanToExport gives.
    CodeType ExportCodeType(const QString& strExportCodeTypeId) const;

private:
    // Values of one direction: code type, then the value looked up, to the value given back.
    using Direction = FirstMatchIndex<FirstMatchIndex<QString>>;

    bool GetData();
    const FirstMatchIndex<QString>* ValuesOf(const Direction& direction, const QString& codeType) const;
    CodeType CodeTypeOf(const Direction& direction, const QString& codeType) const;
    static QString Translate(const FirstMatchIndex<QString>* values, const QString& value);
    // The translation of the value trimmed, or nothing when the items hold none.
    static const QString* Translation(const FirstMatchIndex<QString>* values, QStringView trimmed);

    Direction m_importToSolvan;
    Direction m_solvanToExport;
    bool m_hasData = false;
    std::optional<com::ComError> m_readFailure;  // why the items could not be read
};

// A code type's translations of the last few values a field held: a field's codes mostly repeat
// line after line, and a value held lately is answered by comparing its text, without a look-up.
class RecentTranslations {
public:
    explicit RecentTranslations(CCodeTranslator::CodeType codeType) : m_codeType(codeType) {}

    // What ImportToSolvan gives for the code type and the value, seen in the translator's item
    // or in the value, without a text made for it: it lasts as long as both.
    QStringView ImportToSolvan(QStringView value);

private:
    struct Recent {
        QString trimmed;                      // the value, trimmed
        const QString* translated = nullptr;  // its translation, or nothing
    };
    static constexpr std::size_t kKept = 4;

    CCodeTranslator::CodeType m_codeType;
    std::array<Recent, kKept> m_recent;
    std::size_t m_kept = 0;
    std::size_t m_next = 0;  // the place the next value held takes
};

}  // namespace engine
