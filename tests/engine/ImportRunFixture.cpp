/*
 * Sets up import runs: SetUp creates the string builder and renews code objects, and AddImportFile
 * writes each file's definition rows into the link database and its target table into the staging
 * database. AddCriterion attaches record-selection criteria to a file added with actions, since it
 * points at that file's "<id>R" import row and its "<id>E1"/"<id>E2" elements. SetStatus presets
 * itable rows, while Statuses, Batches and Names read back the itable, ibatch and target-table
 * rows a run leaves.
 */
#include "tests/engine/ImportRunFixture.h"

#include "dataaccess/IcStrBuild.h"
#include "engine/run/EngineGlobals.h"
#include "framework/values/Globals.h"
#include "platform/component/ClassRegistry.h"

namespace enginetest {

void ImportRunFixture::SetUp()
{
    ReaderFixture::SetUp();
    gobjStrBuild =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcStrBuild>(QStringLiteral("IDwexADO.clsVfpStr"));
    engine::RenewCodeObjects();
}

void ImportRunFixture::TearDown()
{
    // Released before the base teardown, the reverse of the order SetUp builds things in.
    gobjStrBuild.reset();
    ReaderFixture::TearDown();
}

void ImportRunFixture::AddImportFile(const ImportFile& file)
{
    // With no lines nothing is written and the path points at nothing, e.g. id "F2" gives
    // "/nonexistent/F2"; otherwise the lines are written to "F2.txt".
    const QString location = file.lines.isEmpty() ? QStringLiteral("/nonexistent/") + file.id
                                                  : WriteFile(file.lines, file.id + QStringLiteral(".txt"));
    // The multi-argument arg fills %1 to %7 with the strings, and the next arg fills %8, the
    // lowest placeholder left, with the integer order.
    ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dl_dbc, dllocation, dl_type, "
                               "dl_delim, dl_start, dl_direct, dl_order, dl_autoei) "
                               "VALUES ('%1', '%2', '%3', 'TARN', '%4', '%5', '%6', 1, '%7', %8, .F.)")
                    .arg(file.id, file.description, file.table, location,
                         CodeId(QStringLiteral("ATYPE"), QStringLiteral("FDELIMETED")),
                         CodeId(QStringLiteral("FDELIMETER"), QStringLiteral(",")),
                         CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FIMPORT")))
                    .arg(file.order));
    // The two elements get orders 1 and 2 and record ids like "F2E1" for ID and "F2E2" for NAME;
    // only ID, at order 1, is flagged as the unique id.
    int order = 0;
    for (const auto& [field, length] : {std::pair{"ID", file.idLength}, std::pair{"NAME", file.nameLength}}) {
        ++order;
        ExecuteLink(QStringLiteral("INSERT INTO dlelement (de_recid, de_fileid, de_order, de_field, de_length, "
                                   "de_dtype, de_usage, de_format, de_soform, isuniqueid, islookup, isparentid) "
                                   "VALUES ('%1E%2', '%1', %2, '%3', %4, '%5', '%6', '%7', '%8', %9, .F., .F.)")
                        .arg(file.id)
                        .arg(order)
                        .arg(QLatin1String(field))
                        .arg(length)
                        .arg(CodeId(QStringLiteral("FLDTYPE"), QStringLiteral("CHAR")),
                             CodeId(QStringLiteral("USAGE"), QStringLiteral("REQNO")),
                             CodeId(QStringLiteral("DATAFORM"), QStringLiteral("NCASE")),
                             CodeId(QStringLiteral("SDATAFORM"), QStringLiteral("THESAME")),
                             order == 1 ? QStringLiteral(".T.") : QStringLiteral(".F.")));
    }
    // The dltable row "<id>T" and the dlimport row "<id>R" name ID, element "<id>E1", as the uid
    // field.
    if (file.hasActions) {
        ExecuteLink(QStringLiteral("INSERT INTO dltable (dt_recid, dt_fileid, addaction, updaction) "
                                   "VALUES ('%1T', '%1', 'A', 'U')")
                        .arg(file.id));
        ExecuteLink(
            QStringLiteral("INSERT INTO dlimport (dlimportid, dltableid, uidfield) VALUES ('%1R', '%1T', '%1E1')")
                .arg(file.id));
    }
    // The staging columns take their widths from the same lengths as the elements, behind a REFID
    // key.
    ExecuteStaging(QStringLiteral("CREATE TABLE %1 (REFID C(38) NOT NULL PRIMARY KEY, ID C(%2), NAME C(%3))")
                       .arg(file.table)
                       .arg(file.idLength)
                       .arg(file.nameLength));
}

void ImportRunFixture::AddCriterion(const QString& fileId, const QString& field, const QString& dataType,
                                    const QString& op, const QString& value)
{
    // Static, so the count carries across every call in the process and criterion ids C1, C2 and
    // so on never repeat.
    static int criterion = 0;
    // ID maps to element E1 and any other field to E2; quotes are doubled for the literal, so
    // O'Hara becomes O''Hara, and an empty op leaves fldoperat empty.
    ExecuteLink(QStringLiteral("INSERT INTO imprecsel (dlimportid, imprecsid, fieldid, fldvalue, fldoperat) "
                               "VALUES ('%1R', 'C%2', '%1E%3', '%4', '%5')")
                    .arg(fileId)
                    .arg(++criterion)
                    .arg(field == QLatin1String("ID") ? 1 : 2)
                    .arg(QString(value).replace(QLatin1Char('\''), QStringLiteral("''")),
                         op.isEmpty() ? QString() : CodeId(QStringLiteral("VALOPERATOR"), op)));
    // The element's data type as the criterion reads it.
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_dtype = '%1' WHERE de_recid = '%2E%3'")
                    .arg(CodeId(QStringLiteral("FLDTYPE"), dataType), fileId)
                    .arg(field == QLatin1String("ID") ? 1 : 2));
}

void ImportRunFixture::SetStatus(const QString& fileId, const QString& status)
{
    ExecuteStaging(
        QStringLiteral("INSERT INTO itable (itableid, istatus, tdesc) VALUES ('%1', '%2', '')").arg(fileId, status));
}

QStringList ImportRunFixture::Statuses()
{
    return Rows(*QueryStaging(QStringLiteral("SELECT * FROM itable ORDER BY itableid")), {"itableid", "istatus"});
}

QStringList ImportRunFixture::Batches()
{
    // Ordered by run start, so batches come back in the order the runs began.
    return Rows(*QueryStaging(QStringLiteral("SELECT * FROM ibatch ORDER BY runstart")), {"result", "notes"});
}

QStringList ImportRunFixture::Names(const QString& table)
{
    return Rows(*QueryStaging(QStringLiteral("SELECT id, name FROM %1 ORDER BY id").arg(table)), {"id", "name"});
}

}  // namespace enginetest
