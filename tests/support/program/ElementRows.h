#pragma once

#include "platform/adodb/recordset/Recordset.h"

#include <QString>
#include <vector>

namespace testsupport {

// One element of a file definition, by code words, as the tests, benches and fuzz targets write
// it to the link database's dlelement table.
struct ElementRow {
    QString field{};
    QString length{};  // as the number column holds it; empty for Null
    QString dataType = QStringLiteral("CHAR");
    QString usage = QStringLiteral("REQNO");
    QString valueType{};
    QString value{};
    QString codeType{};
    // A word's code id; "#" and a text is written as that text ("#NULL" for Null).
    QString format = QStringLiteral("NCASE");
    QString solvanFormat = QStringLiteral("THESAME");
    bool lookup = false;
    QString lookupType{};
};

// Writes the elements of the file definition fileId to the link database in place of those it
// had, in order, the n-th with the record id recordIdPrefix + "E" + n, and reads them back as the
// engine reads an element list. Raises std::invalid_argument for a word the database holds no
// code of.
adodb::RecordsetPtr WriteElementRows(const QString& linkDatabase, const QString& fileId, const QString& recordIdPrefix,
                                     const std::vector<ElementRow>& rows);

}  // namespace testsupport
