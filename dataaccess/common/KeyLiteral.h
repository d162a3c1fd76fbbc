#pragma once

#include "dataaccess/common/SqlLiteral.h"
#include "platform/adodb/types/AdoEnums.h"

#include <QString>

namespace dwexado {

// How each family of engines writes a key value after "key op " in a SELECT, an existence test
// or a delete by key. Engines write their own literals; the dialect builders share these forms
// for their SqlSelectRecord.
enum class KeyDialect {
    FoxPro,  // 3 VAL('v'), 11 .T./.F., 129 'v', 133 CTOD('v'), 135 CTOT('v'); no other type
    Server,  // 11 the digit 1/0, every other type 'v'
    MySql,   // as Server, with backslashes doubled inside 'v'
    Access,  // 3 and 131 bare number, 7 and 133 #v#, 11 1/0, every other type 'v'
};

class KeyLiteral {
public:
    // Raises the key refusal (KeyValueRules) for a type that has no literal in the dialect and
    // for a value that breaks the rule of its form; never returns an empty literal.
    static QString write(KeyDialect dialect, const QString& value, adodb::DataTypeEnum type);
    // How the dialect escapes every value it puts between single quotes.
    static SqlLiteral::Quoting quoting(KeyDialect dialect);
};

}  // namespace dwexado
