#pragma once

#include "platform/adodb/types/ColumnInfo.h"

#include <QString>
#include <optional>

namespace adodb::foxpro {

// The FoxPro column types, how they are declared in the SQLite store, and the record-set
// metadata each one gives.
enum class FoxType { Character, Varchar, Numeric, Float, Integer, Double, Currency, Date, DateTime, Logical, Memo };

struct FoxColumnType {
    FoxType type = FoxType::Memo;
    int width = 0;  // C(n), V(n), N(p,s) and F(p,s)
    int decimals = 0;
};

// Reads a FoxPro type as written in DDL ("C", "Character", "N", "Numeric", ...); the width
// and decimals come from the text in parentheses. Nothing when the word is no FoxPro type or
// the width or decimals are out of its range (C and V 1 to 254, N and F 1 to 20 with fewer
// decimals than width; no width but on N, F, D, T, L and M).
std::optional<FoxColumnType> ParseFoxType(const QString& word, int width, int decimals, bool hasWidth);
// Reads the type back from the declared type of the SQLite store; nothing for an undeclared
// (computed) column or a type the store does not use.
std::optional<FoxColumnType> FromDeclaredType(const char* declared);

// The declared type that keeps the FoxPro type in the store (ColumnChecks adds its constraints).
QString DeclaredType(const FoxColumnType& type);

// The record-set metadata of a column of this type.
void Describe(const FoxColumnType& type, ColumnInfo& column);

}  // namespace adodb::foxpro
