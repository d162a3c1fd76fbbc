#include "tests/engine/EngineFixture.h"

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/ScopedConnection.h"
#include "engine/EngineGlobals.h"
#include "framework/CDwexKey.h"
#include "framework/CEnvironment.h"
#include "framework/Globals.h"
#include "platform/component/ClassRegistry.h"

#include <QDir>
#include <QFile>
#include <memory>

namespace enginetest {

namespace {

const QStringList kDatabases = {QStringLiteral("data/slink/slink.dbc"), QStringLiteral("data/tarn/tarn.dbc")};

// The shipped databases, laid out once for the whole test program.
const QTemporaryDir& Shipped()
{
    static const std::unique_ptr<QTemporaryDir> dir = [] {
        auto made = std::make_unique<QTemporaryDir>();
        datalayout::DataLayout(made->path(), QStringLiteral(DATA_SCRIPT_DIR)).Run();
        return made;
    }();
    return *dir;
}

void Execute(const QString& database, const QString& sql)
{
    dwexado::ScopedConnection connection(*gobjDataAccess, database, QString());
    connection->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
    connection.Close();
}

}  // namespace

QStringList Procedures(const TrapRecorder& trap)
{
    QStringList names;
    for (const Trapped& failure : trap.failures())
        names << failure.className + QLatin1Char('.') + failure.procedure;
    return names;
}

void EngineFixture::SetUp()
{
    const QDir root(m_dir.path());
    for (const char* folder : {"data/slink", "data/tarn", "importfiles", "exportfiles", "logs"})
        root.mkpath(QString::fromLatin1(folder));
    for (const QString& database : kDatabases)
        ASSERT_TRUE(QFile::copy(Shipped().filePath(database), m_dir.filePath(database))) << database.toStdString();
    gobjEnvironment = std::make_shared<CEnvironment>(m_dir.path());
    gobjKey = std::make_shared<CDwexKey>();
    RegisterIDwexADO();
    gobjDataAccess =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
}

void EngineFixture::TearDown()
{
    gobjCodeHelper.reset();
    gobjCodeTranslator.reset();
    gobjDataAccess.reset();
    gobjKey.reset();
    gobjEnvironment.reset();
}

QString EngineFixture::LinkDatabase() const
{
    return m_dir.filePath(kDatabases[0]);
}

QString EngineFixture::StagingDatabase() const
{
    return m_dir.filePath(kDatabases[1]);
}

void EngineFixture::ExecuteLink(const QString& sql) const
{
    Execute(LinkDatabase(), sql);
}

void EngineFixture::ExecuteStaging(const QString& sql) const
{
    Execute(StagingDatabase(), sql);
}

adodb::RecordsetPtr EngineFixture::QueryLink(const QString& sql) const
{
    return gobjDataAccess->CustomSqlRs(LinkDatabase(), QString(), sql);
}

adodb::RecordsetPtr EngineFixture::QueryStaging(const QString& sql) const
{
    return gobjDataAccess->CustomSqlRs(StagingDatabase(), QString(), sql);
}

QString Text(adodb::Recordset& rows, const QString& field)
{
    return rows.Fields()[field].Value().toString().trimmed();
}

QStringList Rows(adodb::Recordset& rows, const QStringList& fields)
{
    QStringList lines;
    if (rows.IsBOF() && rows.IsEOF())
        return lines;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        QStringList values;
        for (const QString& field : fields)
            values << Text(rows, field);
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace enginetest
