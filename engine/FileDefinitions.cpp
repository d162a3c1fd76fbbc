/*
 * Shared readers of the file definitions. One builds the filter for a direction's files through
 * gobjStrBuild. One checks a file-list row for blank columns. One turns a delimiter code into its
 * character through gobjCodeHelper.
 */
#include "engine/FileDefinitions.h"

#include "dataaccess/IcStrBuild.h"
#include "engine/CCodeHelper.h"
#include "engine/EngineGlobals.h"
#include "framework/values/Globals.h"
#include "framework/values/RecordReading.h"
#include "framework/values/basApplication.h"
#include "platform/adodb/Field.h"
#include "platform/adodb/Recordset.h"

namespace engine::FileDefinitions {

QString ConfiguredFileConditions(const QString& strDirectionWord)
{
    // Each call is given the conditions built so far and joins the new one with "AND": first
    // table, then location, each against empty text with "<>", then the direction word.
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
        // Names are trimmed and upper-cased, so "dl_delim" in any case is skipped.
        const QString name = fields[i].Name().trimmed().toUpper();
        if (name == QLatin1String("DL_AUTOEI") || name == QLatin1String("DL_DELIM"))
            continue;
        // The first blank column ends the check as incomplete.
        if (framework::FieldText(rsFileList, i).isEmpty())
            return false;
    }
    return true;
}

QString Delimiter(const adodb::Field& dl_delim)
{
    const QString word = gobjCodeHelper->GetCodeValue(framework::basApplication::ReturnFieldValue(dl_delim).toString(),
                                                      QStringLiteral("code"), true);
    if (word == QLatin1String("<TAB>"))
        return QStringLiteral("\t");
    // An empty word gives a comma, so a definition with no code is read as comma-delimited.
    return word.isEmpty() ? QStringLiteral(",") : word;
}

}  // namespace engine::FileDefinitions
