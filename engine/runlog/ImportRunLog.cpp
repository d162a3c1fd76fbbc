/*
 * Runs three read-only queries of the staging database's run log: the import runs from ibatch, the
 * files of every run joined to their ITABLE descriptions, and the lines of one file from iline.
 */
#include "engine/runlog/ImportRunLog.h"

#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"

namespace engine::ImportRunLog {

namespace {

constexpr auto kStaging = mdlMainFunc::DataLocation::StagingDatabase;

// The inner join leaves out an ifile row with no matching itable row, and ordering by runorder
// alone sorts the files of all runs together by their run order.
const QString kRunFilesSql =
    QStringLiteral("SELECT Ifile.ibatchid, Ifile.ifileid, Itable.tdesc, Ifile.fileloc,Ifile.runorder,Ifile.success,"
                   "Ifile.fail,Ifile.total,Ifile.result,Ifile.notes ")
    + QStringLiteral("FROM itable ") + QStringLiteral("INNER JOIN ifile ")
    + QStringLiteral("ON Itable.itableid = Ifile.itableid ") + QStringLiteral("ORDER BY Ifile.runorder");

}  // namespace

dwexado::RecordsetPtr ReadImportRuns()
{
    return gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging),
                                        QStringLiteral("ibatch"), QStringLiteral("*"), QStringLiteral("direction"),
                                        QStringLiteral("I"), QStringLiteral("="), adodb::DataTypeEnum::Char, true, true,
                                        QStringLiteral("runstart"), QStringLiteral("DESC"), false);
}

dwexado::RecordsetPtr ReadRunFiles()
{
    return gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging), kRunFilesSql, true);
}

dwexado::RecordsetPtr ReadFileLines(const QString& fileId)
{
    // The file id is compared as text with "=", and the lines come back by linenum ascending.
    return gobjDataAccess->SelectRecord(mdlMainFunc::GetDL(kStaging), mdlMainFunc::GetIC(kStaging),
                                        QStringLiteral("iline"), QStringLiteral("*"), QStringLiteral("ifileid"), fileId,
                                        QStringLiteral("="), adodb::DataTypeEnum::Char, true, true,
                                        QStringLiteral("linenum"), QStringLiteral("ASC"), false);
}

}  // namespace engine::ImportRunLog
