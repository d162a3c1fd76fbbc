/*
 * Gives each test the engine's program globals over a folder of its own, and routes SQL to that
 * folder's link or staging database. SetUp starts the globals and TearDown stops them, so every
 * test starts anew. Rows and Text turn a recordset into plain strings that tests can compare.
 */
#include "tests/engine/EngineFixture.h"

#include "engine/run/EngineGlobals.h"
#include "framework/values/Globals.h"

namespace enginetest {

QStringList Procedures(const TrapRecorder& trap)
{
    QStringList names;
    for (const Trapped& failure : trap.failures())
        names << failure.className + QLatin1Char('.') + failure.procedure;
    return names;
}

void EngineFixture::SetUp()
{
    testsupport::StartProgramGlobals(m_folder.path());
}

void EngineFixture::TearDown()
{
    // Both code objects are reset before the globals stop, so no test hands them on to the next.
    gobjCodeHelper.reset();
    gobjCodeTranslator.reset();
    testsupport::StopProgramGlobals();
}

QString EngineFixture::LinkDatabase() const
{
    return m_folder.linkDatabase();
}

QString EngineFixture::StagingDatabase() const
{
    return m_folder.stagingDatabase();
}

void EngineFixture::ExecuteLink(const QString& sql) const
{
    testsupport::Execute(LinkDatabase(), sql);
}

void EngineFixture::ExecuteStaging(const QString& sql) const
{
    testsupport::Execute(StagingDatabase(), sql);
}

adodb::RecordsetPtr EngineFixture::QueryLink(const QString& sql) const
{
    return testsupport::Query(LinkDatabase(), sql);
}

adodb::RecordsetPtr EngineFixture::QueryStaging(const QString& sql) const
{
    return testsupport::Query(StagingDatabase(), sql);
}

QString Text(adodb::Recordset& rows, const QString& field)
{
    // Trimmed so that a padded column compares by its value: 'Smith' in a C(20) column reads
    // "Smith".
    return rows.Fields()[field].Value().toString().trimmed();
}

QStringList Rows(adodb::Recordset& rows, const QStringList& fields)
{
    QStringList lines;
    // An empty set is both BOF and EOF, and it returns no lines before MoveFirst is called on it.
    if (rows.IsBOF() && rows.IsEOF())
        return lines;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        QStringList values;
        for (const QString& field : fields)
            values << Text(rows, field);
        // Fields {"pid", "lname"} on a row of 1 and Smith give "1|Smith".
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace enginetest
