#pragma once

#include "platform/adodb/types/AdoEnums.h"

#include <QString>
#include <cstdint>

namespace framework::basApplication {

// The data type words of an element ("CHAR", "SMALLDATETIME", "DECIMAL", "MONEY", "INT", "BIT",
// "MEMO") and what they stand for: the kind the field helpers treat a value of as, the word of a
// staging column's ADO type and the FoxPro column of a word.

// The kinds of data type word the field helpers treat apart: "CHAR", "SMALLDATETIME", "DECIMAL"
// or "MONEY", and any other word.
enum class FieldKind { Char, SmallDateTime, Number, Other };
FieldKind FieldKindOf(const QString& dataType);
// The data type word of an ADO type: "NUMBER", "BIT", "SMALLDATETIME", or "CHAR" for any other.
QString GetFieldDataTypeDesc(adodb::DataTypeEnum adoType);
// The FoxPro column letter of a data type word, and the column length of a letter.
QString ConvertFieldType(const QString& dataType);
std::int16_t ConvertFieldLength(const QString& typeLetter, std::int16_t length);

}  // namespace framework::basApplication
