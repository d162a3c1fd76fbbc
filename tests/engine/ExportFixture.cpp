/*
 * Builds export definitions for tests over a staging table of three students. It writes the output
 * into a temporary folder owned by the fixture. SetUp lays down the rows and a grade translation
 * and then renews the code objects. AddExportFile writes one dlinkfile row and then its elements.
 * Each element is written under 'F1' first and then moved to the file's own id.
 */
#include "tests/engine/ExportFixture.h"

#include "engine/run/EngineGlobals.h"

#include <QFile>

namespace enginetest {

void ExportFixture::SetUp()
{
    ImportRunFixture::SetUp();
    // If the temporary output folder could not be made, the test stops here.
    ASSERT_TRUE(m_out.isValid());
    ExecuteStaging(QStringLiteral(
        "CREATE TABLE students (REFID C(38) NOT NULL PRIMARY KEY, E_ID C(6), E_LNAME C(20), E_BDATE D, E_GRADE C(2))"));
    // The rows cover a quoted name, a NULL date and an empty grade.
    ExecuteStaging(QStringLiteral("INSERT INTO students VALUES ('R1', '100', 'Smith', '2005-01-02', '09'), "
                                  "('R2', '101', 'o''Hara', NULL, '10'), ('R3', '102', 'Jones', '2006-03-04', '')"));
    AddTranslation(QStringLiteral("GR"), QStringLiteral("Nine"), QStringLiteral("09"));
    // The code objects are renewed after the GR translation is added, so the new ones are made
    // with it in place.
    engine::RenewCodeObjects();
}

void ExportFixture::AddExportFile(const ExportFile& file)
{
    // When no location is given, an id of "E1" writes to "<out>/E1.txt".
    const QString location = file.location.isEmpty() ? OutPath(file.id + QStringLiteral(".txt")) : file.location;
    // The first arg fills %1 to %7, order fills %8, and header fills %9 as a FoxPro logical.
    ExecuteLink(QStringLiteral("INSERT INTO dlinkfile (dl_fileid, dl_desc, dl_table, dl_dbc, dllocation, dl_type, "
                               "dl_delim, dl_start, dl_direct, dl_order, dl_autoei, dl_header) "
                               "VALUES ('%1', '%2', '%3', 'TARN', '%4', '%5', '%6', 1, '%7', %8, .F., %9)")
                    .arg(file.id, file.description, file.table, location, CodeId(QStringLiteral("ATYPE"), file.type),
                         CodeId(QStringLiteral("FDELIMETER"), file.delimiter),
                         CodeId(QStringLiteral("FDIRECTION"), QStringLiteral("FEXPORT")))
                    .arg(file.order)
                    .arg(file.header ? QStringLiteral(".T.") : QStringLiteral(".F.")));
    // F1's earlier elements are cleared first, because the UPDATE below renames every F1 element
    // and would otherwise move stale rows as well.
    ExecuteLink(QStringLiteral("DELETE FROM dlelement WHERE de_fileid = 'F1'"));
    const std::vector<ElementRow> students = {
        {.field = "E_ID", .length = "6", .usage = "REQYES"},
        {.field = "E_LNAME", .length = "20", .format = "UCASE"},
        {.field = "E_BDATE", .length = "8", .dataType = "SMALLDATETIME", .format = "MM/DD/YYYY"},
        {.field = "E_GRADE", .length = "4", .codeType = "GR"}};
    ElementList(file.elements.empty() ? students : file.elements);
    // An id of 'E2' turns de_recid '1' into 'E21'.
    ExecuteLink(QStringLiteral("UPDATE dlelement SET de_fileid = '%1', de_recid = '%1' || de_recid WHERE de_fileid = "
                               "'F1'")
                    .arg(file.id));
}

adodb::RecordsetPtr ExportFixture::Definition(const QString& fileId)
{
    return QueryLink(QStringLiteral("SELECT * FROM dlinkfile WHERE dl_fileid = '%1'").arg(fileId));
}

QString ExportFixture::OutPath(const QString& name) const
{
    return m_out.filePath(name);
}

QByteArray ExportFixture::Bytes(const QString& path)
{
    QFile file(path);
    // An absent file reads "<missing>", so it never equals an expected empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList ExportFixture::FileRows()
{
    return Rows(*QueryStaging(QStringLiteral("SELECT * FROM ifile ORDER BY runorder")),
                {"fail", "total", "result", "notes"});
}

}  // namespace enginetest
