/*
 * Reads what both directions share from the link database's file definitions: the conditions that
 * pick configured files, whether a file-list row is complete, a row's settings and delimiter, and
 * a file's element list in element order. SetDelimeter and ReadFileSettings turn code ids into
 * code words through the global code helper, so gobjCodeHelper must be set before they are called.
 * GetElementList runs its query inside the error trap, so a failure there comes back as false
 * rather than as a raised error.
 */
#include "engine/run/FileDefinitions.h"

#include "dataaccess/IcStrBuild.h"
#include "engine/codes/CCodeHelper.h"
#include "engine/run/EngineGlobals.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Field.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine::FileDefinitions {

namespace {

// The fields of an element list, as both directions read them.
const QString kElementFields = QStringLiteral(
    "de_fileid,de_field,de_dtype,de_length,de_usage,de_value,de_vtype,de_code,de_format,de_soform,isparentid,"
    "isuniqueid,tparent,tpfield,islookup,typeid");

}  // namespace

QString ConfiguredFileConditions(const QString& strDirectionWord)
{
    // Each call appends one condition to the text passed in, joined with AND; comparing the table
    // and the location with an empty value by "<>" leaves out definitions that lack either one.
    QString conditions =
        gobjStrBuild->BuildSqlFieldAndValue(QString(), QStringLiteral("Dlinkfile.dl_table"), QString(),
                                            adodb::DataTypeEnum::Char, QStringLiteral("<>"), QStringLiteral("AND"));
    conditions =
        gobjStrBuild->BuildSqlFieldAndValue(conditions, QStringLiteral("Dlinkfile.dllocation"), QString(),
                                            adodb::DataTypeEnum::Char, QStringLiteral("<>"), QStringLiteral("AND"));
    return gobjStrBuild->BuildSqlFieldAndValue(conditions, QStringLiteral("Codes.code"), strDirectionWord,
                                               adodb::DataTypeEnum::Char, QStringLiteral("="), QStringLiteral("AND"));
}

bool IsComplete(adodb::Recordset& rsFileList)
{
    adodb::Fields& fields = rsFileList.Fields();
    for (int i = 0; i < fields.Count(); ++i) {
        const QString name = fields[i].Name().trimmed().toUpper();
        // Names are trimmed and upper-cased first, so these two columns are skipped whatever their
        // case or padding.
        if (name == QLatin1String("DL_AUTOEI") || name == QLatin1String("DL_DELIM"))
            continue;
        // One blank column is enough to refuse the row; a list with no columns counts as complete.
        if (framework::TrimmedFieldText(rsFileList, i).isEmpty())
            return false;
    }
    return true;
}

QString SetDelimeter(const adodb::Field& dl_delim)
{
    const QString word = gobjCodeHelper->GetCodeValue(framework::basApplication::ReturnFieldValue(dl_delim).toString(),
                                                      QStringLiteral("code"), true);
    // For example, the word "<TAB>" gives "\t", an empty word gives ",", and "|" stays "|".
    if (word == QLatin1String("<TAB>"))
        return QStringLiteral("\t");
    return word.isEmpty() ? QStringLiteral(",") : word;
}

FileSettings ReadFileSettings(adodb::Recordset& rsFile)
{
    FileSettings settings;
    settings.fileId = framework::TrimmedFieldText(rsFile, QStringLiteral("dl_fileid")).toUpper();
    // dl_type is passed to the code lookup without trimming, unlike the fields read around it.
    settings.fileType = gobjCodeHelper->GetCodeValue(framework::FieldText(rsFile, QStringLiteral("dl_type")),
                                                     QStringLiteral("code"), true);
    settings.table = framework::TrimmedFieldText(rsFile, QStringLiteral("dl_table")).toUpper();
    settings.description = framework::TrimmedFieldText(rsFile, QStringLiteral("dl_desc"));
    // The delimiter is resolved here, so the settings carry the character itself and not its code.
    settings.delimiter = SetDelimeter(rsFile.Fields()[QStringLiteral("dl_delim")]);
    settings.location = framework::TrimmedFieldText(rsFile, QStringLiteral("dllocation"));
    return settings;
}

bool GetElementList(const QString& className, const QString& fileId, dwexado::RecordsetPtr& elementList)
{
    return framework::runTrapped(QStringLiteral("GetElementList"), className, false, [&] {
        using mdlMainFunc::DataLocation;
        // Picks the dlelement rows whose de_fileid equals fileId, in ascending de_order, with the
        // fields of kElementFields.
        elementList = gobjDataAccess->SelectRecord(
            mdlMainFunc::GetDL(DataLocation::LinkDatabase), mdlMainFunc::GetIC(DataLocation::LinkDatabase),
            QStringLiteral("dlelement"), kElementFields, QStringLiteral("de_fileid"), fileId, QStringLiteral("="),
            adodb::DataTypeEnum::Char, true, true, QStringLiteral("de_order"), QStringLiteral("ASC"), false);
        // A list with no rows gives false, just as a trapped failure does.
        return !framework::HasNoRows(*elementList);
    });
}

}  // namespace engine::FileDefinitions
