#pragma once

#include <QString>
#include <cstdint>

// The error numbers the system raises and tests for, each with the text the platform gives it:
// the run time's own errors, the record-set layer's, the common controls' and the providers'.
// Every raise of one of these numbers takes the number, and its text where it has one, from here.
namespace com::errors {

// The run time.
inline constexpr std::int32_t InvalidProcedureCall = 5;
inline constexpr std::int32_t Overflow = 6;
inline constexpr std::int32_t SubscriptOutOfRange = 9;
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t InternalError = 51;
inline constexpr std::int32_t FileNotFound = 53;
inline constexpr std::int32_t DiskFull = 61;
inline constexpr std::int32_t PermissionDenied = 70;
inline constexpr std::int32_t PathFileAccess = 75;
inline constexpr std::int32_t PathNotFound = 76;
inline constexpr std::int32_t ObjectNotSet = 91;
inline constexpr std::int32_t InvalidUseOfNull = 94;
inline constexpr std::int32_t InvalidPropertyValue = 380;
inline constexpr std::int32_t SetNotSupportedAtRunTime = 382;
inline constexpr std::int32_t SetNotPermitted = 387;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t NotSupported = 438;

// The record-set layer.
inline constexpr std::int32_t InvalidArgument = 3001;      // bad argument, malformed filter or sort
inline constexpr std::int32_t NoCurrentRecord = 3021;      // BOF or EOF is true
inline constexpr std::int32_t IllegalOperation = 3219;     // operation not allowed in this context
inline constexpr std::int32_t FeatureNotAvailable = 3251;  // change on a read-only set
inline constexpr std::int32_t ItemNotFound = 3265;         // no such field or property
inline constexpr std::int32_t DataConversion = 3421;       // value of the wrong type
inline constexpr std::int32_t ObjectClosed = 3704;         // operation on a closed object
inline constexpr std::int32_t ObjectOpen = 3705;           // operation on an open object
inline constexpr std::int32_t ProviderNotFound = 3706;     // unknown or unavailable provider

// The common controls.
inline constexpr std::int32_t IndexOutOfBounds = 35600;
inline constexpr std::int32_t KeyNotUnique = 35602;

// The providers (HRESULTs).
inline constexpr std::int32_t Unspecified = -2147467259;          // 0x80004005 E_FAIL: busy, locked, open failures
inline constexpr std::int32_t CannotConvertValue = -2147217913;   // 0x80040E07
inline constexpr std::int32_t Syntax = -2147217900;               // 0x80040E14, errors in the command
inline constexpr std::int32_t RowDeleted = -2147217885;           // 0x80040E23, current row deleted
inline constexpr std::int32_t CannotFetchBackward = -2147217884;  // 0x80040E24
inline constexpr std::int32_t IntegrityViolation = -2147217873;   // 0x80040E2F
inline constexpr std::int32_t TimeoutExpired = -2147217871;       // 0x80040E31
inline constexpr std::int32_t NoSuchTable = -2147217865;          // 0x80040E37
inline constexpr std::int32_t RowNotLocated = -2147217864;        // 0x80040E38
inline constexpr std::int32_t DataOverflow = -2147217833;         // 0x80040E57, value too long

// The platform's text for a number; empty for a number whose text comes from whoever raises it
// (the providers' messages). The text of ItemNotFound is the stem the name raised is added to.
const QString& Text(std::int32_t number);

}  // namespace com::errors
