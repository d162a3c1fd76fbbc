#pragma once

#include "platform/component/ComError.h"

#include <QString>
#include <cstdint>

namespace adodb {

// Error numbers the record-set layer and its providers raise.
namespace errors {
inline constexpr std::int32_t Fail = -2147467259;                 // 0x80004005, busy/locked, open failures
inline constexpr std::int32_t InvalidArgument = 3001;              // bad argument, malformed filter or sort
inline constexpr std::int32_t NoCurrentRecord = 3021;              // BOF or EOF is true
inline constexpr std::int32_t FeatureNotAvailable = 3251;          // change on a read-only set
inline constexpr std::int32_t ItemNotFound = 3265;                 // no such field or property
inline constexpr std::int32_t IllegalOperation = 3219;             // operation not allowed in this context
inline constexpr std::int32_t DataConversion = 3421;               // value of the wrong type
inline constexpr std::int32_t ObjectClosed = 3704;                 // operation on a closed object
inline constexpr std::int32_t ObjectOpen = 3705;                   // operation on an open object
inline constexpr std::int32_t ProviderNotFound = 3706;             // unknown or unavailable provider
inline constexpr std::int32_t Syntax = -2147217900;                // 0x80040E14
inline constexpr std::int32_t NoSuchTable = -2147217865;           // 0x80040E37
inline constexpr std::int32_t IntegrityViolation = -2147217873;    // 0x80040E2F
inline constexpr std::int32_t RowNotLocated = -2147217864;         // 0x80040E38
inline constexpr std::int32_t DataOverflow = -2147217833;          // 0x80040E57, value too long
inline constexpr std::int32_t RowDeleted = -2147217885;            // 0x80040E23, current row deleted
inline constexpr std::int32_t CannotFetchBackward = -2147217884;   // 0x80040E24
}  // namespace errors

inline const QString& RowNotLocatedText()
{
    static const QString text = QStringLiteral(
        "Row cannot be located for updating. Some values may have been changed since it was last read.");
    return text;
}

// Raises a ComError with the layer's own source name.
[[noreturn]] void RaiseError(std::int32_t number, const QString& description,
                             const QString& source = QStringLiteral("ADODB"));

// The layer's common errors, with the platform's texts.
[[noreturn]] void RaiseObjectClosed();
[[noreturn]] void RaiseItemNotFound(const QString& nameOrIndex);

}  // namespace adodb
