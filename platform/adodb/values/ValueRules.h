#pragma once

#include "platform/adodb/types/ColumnInfo.h"
#include "platform/adodb/values/ColumnLimits.h"
#include "platform/system/CharacterText.h"
#include "platform/system/Variant.h"

#include <string_view>

namespace adodb {

// How the layer treats a column's values by its type.
class ValueRules {
public:
    enum class Category { Text, Number, Date, Logical, Other };
    static Category CategoryOf(DataTypeEnum type)
    {
        switch (type) {
        case DataTypeEnum::Char:
        case DataTypeEnum::VarChar:
        case DataTypeEnum::LongVarChar:
        case DataTypeEnum::WChar:
        case DataTypeEnum::VarWChar:
        case DataTypeEnum::LongVarWChar:
        case DataTypeEnum::BSTR: return Category::Text;
        case DataTypeEnum::SmallInt:
        case DataTypeEnum::Integer:
        case DataTypeEnum::Single:
        case DataTypeEnum::Double:
        case DataTypeEnum::Currency:
        case DataTypeEnum::Decimal:
        case DataTypeEnum::TinyInt:
        case DataTypeEnum::BigInt:
        case DataTypeEnum::Numeric: return Category::Number;
        case DataTypeEnum::Date:
        case DataTypeEnum::DBDate:
        case DataTypeEnum::DBTime:
        case DataTypeEnum::DBTimeStamp: return Category::Date;
        case DataTypeEnum::Boolean: return Category::Logical;
        default: return Category::Other;
        }
    }
    static bool IsLong(DataTypeEnum type)
    {
        return type == DataTypeEnum::LongVarChar || type == DataTypeEnum::LongVarWChar ||
               type == DataTypeEnum::LongVarBinary;
    }

    // The value as the column holds it: texts of fixed-length columns blank-padded, numbers
    // rounded to the column's scale, dates without a time for date-only columns, Empty as Null.
    // Raises 3421 for a value of the wrong type and 0x80040E57 for one too long or too large.
    static sys::Variant Coerce(const ColumnInfo& column, const sys::Variant& value);
    // Whether Coerce blank-pads the texts it is given for this column: a fixed-length text
    // column of a set width.
    static bool PadsText(const ColumnInfo& column)
    {
        return column.fixedLength && column.definedSize > 0 && CategoryOf(column.type) == Category::Text;
    }
    // The part of a text a text column keeps (a fixed-length column's without its trailing
    // blanks, to be padded again). Raises 0x80040E57 when the column does not hold it
    // (ColumnLimits::HoldsText), as Coerce does. Inlined, as every text a batch of rows holds
    // passes here: a text of no more units than the size is kept without a call.
    [[gnu::always_inline]] static QStringView CheckedText(const ColumnInfo& column, QStringView text)
    {
        const QStringView kept = column.fixedLength ? RightTrimmed(text) : text;
        if (kept.size() > column.definedSize)
            CheckLongerText(column, kept);
        return kept;
    }
    // The length of a text as the column's size counts it.
    static qsizetype LengthOf(const ColumnInfo& column, QStringView text)
    {
        return column.sizeInUtf16Units ? text.size() : sys::characters::Count(text);
    }

    // The text without its trailing blanks.
    static QStringView RightTrimmed(QStringView text)
    {
        return sys::characters::WithoutEndBlanks(text);
    }
    // UTF-8 text blank-padded to width characters (a longer one is not cut).
    static QString Padded(std::string_view utf8, int width);

private:
    // CheckedText of a text of more units than the column's size.
    static void CheckLongerText(const ColumnInfo& column, QStringView kept);
    [[noreturn]] static void RaiseTooLong(const ColumnInfo& column, qsizetype length);
};

}  // namespace adodb
