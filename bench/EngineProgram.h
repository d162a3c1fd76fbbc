#pragma once

#include "data/DataLayout.h"
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/RegisterIDwexADO.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/CDwexKey.h"
#include "framework/CEnvironment.h"
#include "framework/Globals.h"
#include "framework/mdlMainFunc.h"
#include "platform/adodb/Connection.h"
#include "platform/component/ClassRegistry.h"

#include <QString>
#include <memory>

namespace bench {

// The program's globals on a program folder of its own, with both shipped databases laid out
// from the schema files in dataScripts: the environment, the key maker and the FoxPro
// data-access object, as the engine finds them in a run.
inline void StartEngineProgram(const QString& folder, const QString& dataScripts)
{
    datalayout::DataLayout(folder, dataScripts).Run();
    gobjEnvironment = std::make_shared<CEnvironment>(folder);
    gobjKey = std::make_shared<CDwexKey>();
    RegisterIDwexADO();
    gobjDataAccess =
        com::ClassRegistry::instance().createObjectAs<dwexado::IcDataAccess>(QStringLiteral("IDwexADO.clsVfpAdo"));
}

// Runs a statement on one of the two databases.
inline void Execute(mdlMainFunc::DataLocation location, const QString& sql)
{
    dwexado::ScopedConnection connection(*gobjDataAccess, mdlMainFunc::GetDL(location), QString());
    connection->Execute(sql, nullptr, static_cast<int>(adodb::ExecuteOptionEnum::ExecuteNoRecords));
    connection.Close();
}

// A subquery giving the code id of a word of a code type, for the definition rows a bench writes.
inline QString CodeId(const QString& codeType, const QString& word)
{
    return QStringLiteral("(SELECT c.code_id FROM Codes c, Types t WHERE c.type_id = t.type_id AND t.ctype = '%1' "
                          "AND c.code = '%2')")
        .arg(codeType, word);
}

}  // namespace bench
