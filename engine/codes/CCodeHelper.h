#pragma once

#include "engine/codes/LookupKey.h"

#include <QString>
#include <array>
#include <cstddef>
#include <vector>

namespace engine {

// Turns the code ids that definition rows store into their code words (and, if asked, their
// code type or description). The code types and codes of the link database are read once, when
// the helper is made, into memory with a hash index by code id, so every later look-up costs
// no database access and no scan. Where two codes share an id, the one of the code type whose
// word sorts first wins, as in the read order.
class CCodeHelper {
public:
    // The query that reads the codes, ordered by code type word.
    static const QString CodeSql;
    static const QString NoSetupMessage;  // "MORVIK Solvan import setup data was not found."

    // Reads the codes through the global data-access object.
    CCodeHelper();

    // True when at least one code was read.
    bool HasSetupCode() const { return m_hasSetupCode; }
    // "" when codes were read, otherwise NoSetupMessage.
    const QString& ErrorMessage() const { return m_errorMessage; }
    // The column strReturnFieldName ("ctype", "code", "cdesc" or "code_id", any letter case) of
    // the code whose id equals strCodeId (blanks around it ignored); "" when there is none. An
    // unknown column name goes to the error trap and gives "".
    QString GetCodeValue(const QString& strCodeId, const QString& strReturnFieldName = QStringLiteral("code"),
                         bool blnTrimValue = true) const;

private:
    static constexpr std::size_t ColumnCount = 4;
    using CodeRow = std::array<QString, ColumnCount>;

    bool GetCodeData();

    std::vector<CodeRow> m_rows;
    FirstMatchIndex<std::size_t> m_byId;
    bool m_hasSetupCode = false;
    QString m_errorMessage;
};

}  // namespace engine
