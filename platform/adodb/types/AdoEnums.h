#pragma once

namespace adodb {

// The record-set layer's enumerations, with the platform's numbers as values.

enum class DataTypeEnum : int {
    Empty = 0,
    SmallInt = 2,
    Integer = 3,
    Single = 4,
    Double = 5,
    Currency = 6,
    Date = 7,
    BSTR = 8,
    Boolean = 11,
    Variant = 12,
    Decimal = 14,
    TinyInt = 16,
    BigInt = 20,
    Binary = 128,
    Char = 129,
    WChar = 130,
    Numeric = 131,
    DBDate = 133,
    DBTime = 134,
    DBTimeStamp = 135,
    VarChar = 200,
    LongVarChar = 201,
    VarWChar = 202,
    LongVarWChar = 203,
    VarBinary = 204,
    LongVarBinary = 205,
};

enum class CursorLocationEnum : int { UseServer = 2, UseClient = 3 };

enum class CursorTypeEnum : int { Unspecified = -1, OpenForwardOnly = 0, OpenKeyset = 1, OpenDynamic = 2, OpenStatic = 3 };

enum class LockTypeEnum : int {
    Unspecified = -1,
    ReadOnly = 1,
    Pessimistic = 2,
    Optimistic = 3,
    BatchOptimistic = 4,
};

enum class ObjectStateEnum : int { Closed = 0, Open = 1 };

enum class ConnectOptionEnum : int { Unspecified = -1 };

// Options of Connection::Execute and Recordset::Open; only these two are read.
enum class ExecuteOptionEnum : int { Unspecified = -1, ExecuteNoRecords = 128 };

enum class AffectEnum : int { Current = 1, Group = 2, All = 3, AllChapters = 4 };

// Values of the record set's "Update Criteria" property.
enum class UpdateCriteriaEnum : int { Key = 0, AllCols = 1, UpdCols = 2, TimeStamp = 3 };

// Values of the record set's "Update Resync" property (flags).
enum class ResyncEnum : int { None = 0, AutoIncrement = 1, Conflicts = 2, Updates = 4, Inserts = 8, All = 15 };

// Field attribute flags; Fields::Append takes them or-ed as an int.
enum class FieldAttributeEnum : int {
    Unspecified = -1,
    None = 0,
    MayDefer = 0x2,
    Updatable = 0x4,
    UnknownUpdatable = 0x8,
    Fixed = 0x10,
    IsNullable = 0x20,
    MayBeNull = 0x40,
    Long = 0x80,
    RowID = 0x100,
    RowVersion = 0x200,
    KeyColumn = 0x8000,
};

constexpr int operator|(FieldAttributeEnum a, FieldAttributeEnum b) { return int(a) | int(b); }
constexpr int operator|(int a, FieldAttributeEnum b) { return a | int(b); }

}  // namespace adodb
