// The store's declared column types read back as FoxPro types: each part may stand between ASCII
// white space, the word is ASCII letters in any case, the width and decimals ASCII digits, and
// anything else declares no type the store uses.
#include "platform/adodb/foxpro/FoxProTypes.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace adodb::foxpro {
namespace {

struct DeclaredCase {
    const char* declared;
    std::optional<FoxColumnType> read;
};

std::string Shown(const std::optional<FoxColumnType>& type)
{
    if (!type)
        return "none";
    return std::to_string(int(type->type)) + "(" + std::to_string(type->width) + "," + std::to_string(type->decimals)
           + ")";
}

TEST(FoxProTypesTest, DeclaredTypesReadBackAsTheirFoxProTypesAndAnythingElseAsNone)
{
    const DeclaredCase cases[] = {
        {"CHARACTER(10)", FoxColumnType{FoxType::Character, 10, 0}},
        {" character ( 10 ) ", FoxColumnType{FoxType::Character, 10, 0}},
        {"C(0010)", FoxColumnType{FoxType::Character, 10, 0}},
        {"VARCHAR(254)", FoxColumnType{FoxType::Varchar, 254, 0}},
        {"VARCHAR(255)", std::nullopt},
        {"NUMERIC(10,2)", FoxColumnType{FoxType::Numeric, 10, 2}},
        {"NUMERIC( 10 , 2 )", FoxColumnType{FoxType::Numeric, 10, 2}},
        {"NUMERIC", FoxColumnType{FoxType::Numeric, 10, 0}},
        {"NUMERIC(10,10)", std::nullopt},
        {"FLOAT(18,0)", FoxColumnType{FoxType::Float, 18, 0}},
        {"INTEGER", FoxColumnType{FoxType::Integer, 0, 0}},
        {"INTEGER(4)", std::nullopt},
        {"DOUBLE", FoxColumnType{FoxType::Double, 0, 0}},
        {"CURRENCY", FoxColumnType{FoxType::Currency, 0, 0}},
        {"DATE", FoxColumnType{FoxType::Date, 0, 0}},
        {"D(8)", FoxColumnType{FoxType::Date, 0, 0}},
        {"DATE(8)", std::nullopt},
        {"\t\v\fDATETIME\r\n", FoxColumnType{FoxType::DateTime, 0, 0}},
        {"LOGICAL", FoxColumnType{FoxType::Logical, 0, 0}},
        {"TEXT", FoxColumnType{FoxType::Memo, 0, 0}},
        // A width too large for a number reads as none, which no type takes.
        {"CHARACTER(99999999999)", std::nullopt},
        {"NUMERIC(99999999999,2)", std::nullopt},
        {"CHARACTER(10", std::nullopt},
        {"CHARACTER10", std::nullopt},
        {"CHAR ACTER(10)", std::nullopt},
        {"CHARACTER()", std::nullopt},
        {"NUMERIC(10,)", std::nullopt},
        {"NUMERIC(10,2)x", std::nullopt},
        {"(10)", std::nullopt},
        {"DAT\xc3\x89", std::nullopt},
        {"\xc2\xa0" "DATE", std::nullopt},
        {"BLOB", std::nullopt},
        {"", std::nullopt},
    };
    for (const DeclaredCase& c : cases) {
        SCOPED_TRACE(c.declared);
        EXPECT_EQ(Shown(FromDeclaredType(c.declared)), Shown(c.read));
    }
    EXPECT_FALSE(FromDeclaredType(nullptr));
}

}  // namespace
}  // namespace adodb::foxpro
