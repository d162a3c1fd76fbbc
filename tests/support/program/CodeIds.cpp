/*
 * Looks up the code id of a word of a code type by joining Codes to Types on the link database
 * through Query, so the program globals must be started first.
 */
#include "tests/support/program/CodeIds.h"

#include "platform/adodb/recordset/Recordset.h"
#include "tests/support/program/ProgramFolder.h"

namespace testsupport {

QString CodeIdSql(const QString& codeType, const QString& word)
{
    return QStringLiteral("SELECT c.code_id FROM Codes c, Types t WHERE c.type_id = t.type_id AND t.ctype = '%1' "
                          "AND c.code = '%2'")
        .arg(codeType, word);
}

std::optional<QString> CodeId(const QString& linkDatabase, const QString& codeType, const QString& word)
{
    // An empty word returns empty text without any query, so callers get a present but empty id
    // rather than none.
    if (word.isEmpty())
        return QString();
    const adodb::RecordsetPtr rows = Query(linkDatabase, CodeIdSql(codeType, word));
    // No row means the database defines no such word for that type; when several match, only the
    // first row is read.
    if (rows->IsEOF())
        return std::nullopt;
    return rows->Fields()[QStringLiteral("code_id")].Value().toString().trimmed();
}

}  // namespace testsupport
