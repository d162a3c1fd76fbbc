/*
 * Pins each error constant in com::errors to a fixed integer and a description text. It then
 * checks that a ComError built from a number and a source carries the same number, that source,
 * and the text as its description. A number with no entry yields an empty text.
 */
#include "platform/component/ComError.h"

#include <gtest/gtest.h>

namespace {

// Callers, stored logs and other programs know these numbers and texts: they must not drift.
TEST(ErrorNumbers, NumbersKeepThePlatformsTexts)
{
    // One row per constant: the constant itself, the integer it must equal, and the UTF-8 text
    // that Text must return for it.
    struct Case {
        std::int32_t number;
        std::int32_t expected;
        const char* text;
    };
    using namespace com::errors;
    // The last three rows expect an empty text. A known number may therefore have no description,
    // and its ComError's description must then be empty too.
    const Case cases[] = {
        {InvalidProcedureCall, 5, "Invalid procedure call or argument"},
        {Overflow, 6, "Overflow"},
        {SubscriptOutOfRange, 9, "Subscript out of range"},
        {TypeMismatch, 13, "Type mismatch"},
        {InternalError, 51, "Internal error"},
        {FileNotFound, 53, "File not found"},
        {ObjectNotSet, 91, "Object variable or With block variable not set"},
        {InvalidUseOfNull, 94, "Invalid use of Null"},
        {InvalidPropertyValue, 380, "Invalid property value"},
        {SetNotSupportedAtRunTime, 382, "Set not supported at runtime"},
        {SetNotPermitted, 387, "Set not permitted"},
        {CannotCreateObject, 429, "ActiveX component can't create object"},
        {NotSupported, 438, "Object doesn't support this property or method"},
        {InvalidArgument, 3001,
         "Arguments are of the wrong type, are out of acceptable range, or are in conflict with one another."},
        {NoCurrentRecord, 3021,
         "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a "
         "current record."},
        {FeatureNotAvailable, 3251,
         "Current Recordset does not support updating. This may be a limitation of the provider, or of the "
         "selected locktype."},
        {ItemNotFound, 3265, "Item cannot be found in the collection corresponding to the requested name or ordinal"},
        {ObjectClosed, 3704, "Operation is not allowed when the object is closed."},
        {ObjectOpen, 3705, "Operation is not allowed when the object is open."},
        {ProviderNotFound, 3706, "Provider cannot be found. It may not be properly installed."},
        {IndexOutOfBounds, 35600, "Index out of bounds"},
        {KeyNotUnique, 35602, "Key is not unique in collection"},
        {RowNotLocated, -2147217864,
         "Row cannot be located for updating. Some values may have been changed since it was last read."},
        {Unspecified, -2147467259, ""},
        {Syntax, -2147217900, ""},
        {NoSuchTable, -2147217865, ""},
    };
    for (const Case& c : cases) {
        // Comparing with a literal rather than with the constant catches a constant whose value
        // was changed in the header.
        EXPECT_EQ(c.number, c.expected);
        // The expected number is streamed to label a failing row, since the constant's name is not
        // printed.
        EXPECT_EQ(Text(c.number), QString::fromUtf8(c.text)) << c.expected;
        const com::ComError error(c.number, QStringLiteral("Source"));
        EXPECT_EQ(error.number(), c.expected);
        EXPECT_EQ(error.source(), "Source");
        EXPECT_EQ(error.description(), QString::fromUtf8(c.text));
    }
    // A number with no entry gives an empty text rather than a generic one.
    EXPECT_TRUE(Text(12345).isEmpty());
}

}  // namespace
