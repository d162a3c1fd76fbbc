#pragma once

// The benches reach the data-access object, its connections and the environment through here.
#include "dataaccess/IcDataAccess.h"
#include "dataaccess/ScopedConnection.h"
#include "framework/values/CDwexKey.h"
#include "framework/values/CEnvironment.h"
#include "framework/values/Globals.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Connection.h"
#include "tests/support/program/CodeIds.h"
#include "tests/support/program/ProgramFolder.h"

#include <QString>

namespace bench {

// The program's globals on a program folder of its own, with both shipped databases laid out
// from the schema files: the environment, the key maker and the FoxPro data-access object, as
// the engine finds them in a run.
inline void StartEngineProgram(const QString& folder)
{
    testsupport::ProgramFolder::LayOut(folder);
    testsupport::StartProgramGlobals(folder);
}

// Runs a statement on one of the two databases.
inline void Execute(mdlMainFunc::DataLocation location, const QString& sql)
{
    testsupport::Execute(mdlMainFunc::GetDL(location), sql);
}

// A subquery giving the code id of a word of a code type, for the definition rows a bench writes.
inline QString CodeId(const QString& codeType, const QString& word)
{
    return QLatin1Char('(') + testsupport::CodeIdSql(codeType, word) + QLatin1Char(')');
}

}  // namespace bench
