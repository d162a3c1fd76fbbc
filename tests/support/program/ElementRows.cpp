/*
 * Replaces the dlelement rows of one file definition with rows built from ElementRow values, and
 * then reads them back in order. Code words become quoted code id literals through CodeId. Every
 * statement goes through Execute and Query on the global data-access object, so
 * StartProgramGlobals must have run beforehand.
 */
#include "tests/support/program/ElementRows.h"

#include "tests/support/program/CodeIds.h"
#include "tests/support/program/ProgramFolder.h"

#include <optional>
#include <stdexcept>

namespace testsupport {

namespace {

// The code id of a word, as a literal of the statement.
QString CodeLiteral(const QString& linkDatabase, const QString& codeType, const QString& word)
{
    // CodeId gives empty text for an empty word, so an empty word is written as '' and only an
    // unknown non-empty word throws.
    const std::optional<QString> id = CodeId(linkDatabase, codeType, word);
    if (!id)
        throw std::invalid_argument(
            QStringLiteral("the link database holds no code %1 of type %2").arg(word, codeType).toStdString());
    return QLatin1Char('\'') + *id + QLatin1Char('\'');
}

// A format as a literal: a word's code id, or the text after "#" as it stands.
QString FormatLiteral(const QString& linkDatabase, const QString& codeType, const QString& format)
{
    // Without a leading "#", the format is a word to look up. For example, "#NULL" gives NULL
    // unquoted and "#abc" gives 'abc'.
    if (!format.startsWith(QLatin1Char('#')))
        return CodeLiteral(linkDatabase, codeType, format);
    const QString text = format.mid(1);
    return text == QLatin1String("NULL") ? text : QLatin1Char('\'') + text + QLatin1Char('\'');
}

}  // namespace

adodb::RecordsetPtr WriteElementRows(const QString& linkDatabase, const QString& fileId, const QString& recordIdPrefix,
                                     const std::vector<ElementRow>& rows)
{
    // The old rows are deleted before any lookup. If a lookup throws partway, the rows inserted so
    // far stay in place of the old ones.
    Execute(linkDatabase, QStringLiteral("DELETE FROM dlelement WHERE de_fileid = '%1'").arg(fileId));
    // The count starts at 1 and fills both the record id suffix and de_order. With prefix "F1",
    // the second row gets 'F1E2' and de_order 2.
    int order = 0;
    for (const ElementRow& row : rows) {
        ++order;
        // Each arg call fills the lowest markers still left: %1, then both %2, then %3 to %10,
        // then %11 to %14. Argument order must follow that numbering. Length goes in unquoted, as
        // a number or NULL, and islookup gets .T. or .F.
        Execute(linkDatabase,
                QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, de_dtype, "
                               "de_usage, de_value, de_vtype, de_code, de_format, de_soform, islookup, typeid) "
                               "VALUES ('%1E%2', '%3', %2, '%4', %5, %6, %7, '%8', %9, '%10', %11, %12, %13, '%14')")
                    .arg(recordIdPrefix)
                    .arg(order)
                    .arg(fileId, row.field, row.length.isEmpty() ? QStringLiteral("NULL") : row.length,
                         CodeLiteral(linkDatabase, QStringLiteral("FLDTYPE"), row.dataType),
                         CodeLiteral(linkDatabase, QStringLiteral("USAGE"), row.usage), row.value,
                         CodeLiteral(linkDatabase, QStringLiteral("ELVALTYPE"), row.valueType), row.codeType)
                    .arg(FormatLiteral(linkDatabase, QStringLiteral("DATAFORM"), row.format),
                         FormatLiteral(linkDatabase, QStringLiteral("SDATAFORM"), row.solvanFormat),
                         row.lookup ? QStringLiteral(".T.") : QStringLiteral(".F."), row.lookupType));
    }
    // Ordering by de_order returns the elements in the order they were given.
    return Query(linkDatabase,
                 QStringLiteral("SELECT * FROM dlelement WHERE de_fileid = '%1' ORDER BY de_order").arg(fileId));
}

}  // namespace testsupport
