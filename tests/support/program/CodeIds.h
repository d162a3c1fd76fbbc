#pragma once

#include <QString>
#include <optional>

namespace testsupport {

// The statement that gives the code id of a word of a code type (Types.ctype), on the link
// database; for the definition rows that tests, benches and fuzz targets write.
QString CodeIdSql(const QString& codeType, const QString& word);

// The trimmed code id of a word of a code type in a link database, the empty text for an empty
// word; none when the database holds no such code.
std::optional<QString> CodeId(const QString& linkDatabase, const QString& codeType, const QString& word);

}  // namespace testsupport
