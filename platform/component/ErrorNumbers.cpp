/*
 * Maps error numbers to the platform's texts through one table built on first use. A number with
 * no entry gets a shared empty string, and the raiser supplies its own text. This is how
 * IllegalOperation, DataConversion and every provider number except RowNotLocated come out.
 */
#include "platform/component/ErrorNumbers.h"

#include <QHash>

namespace com::errors {

const QString& Text(std::int32_t number)
{
    // A function-local static is initialised once, on the first call, and thread-safely under
    // C++11. Every later caller shares the same strings, and the returned references stay valid
    // for the program's life.
    static const QHash<std::int32_t, QString> texts = {
        {InvalidProcedureCall, QStringLiteral("Invalid procedure call or argument")},
        {Overflow, QStringLiteral("Overflow")},
        {SubscriptOutOfRange, QStringLiteral("Subscript out of range")},
        {TypeMismatch, QStringLiteral("Type mismatch")},
        {InternalError, QStringLiteral("Internal error")},
        {FileNotFound, QStringLiteral("File not found")},
        {DiskFull, QStringLiteral("Disk full")},
        {PermissionDenied, QStringLiteral("Permission denied")},
        {PathFileAccess, QStringLiteral("Path/File access error")},
        {PathNotFound, QStringLiteral("Path not found")},
        {ObjectNotSet, QStringLiteral("Object variable or With block variable not set")},
        {InvalidUseOfNull, QStringLiteral("Invalid use of Null")},
        {InvalidPropertyValue, QStringLiteral("Invalid property value")},
        {SetNotSupportedAtRunTime, QStringLiteral("Set not supported at runtime")},
        {SetNotPermitted, QStringLiteral("Set not permitted")},
        {CannotCreateObject, QStringLiteral("ActiveX component can't create object")},
        {NotSupported, QStringLiteral("Object doesn't support this property or method")},
        {InvalidArgument, QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are in "
                                         "conflict with one another.")},
        {NoCurrentRecord, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                         "Requested operation requires a current record.")},
        {FeatureNotAvailable, QStringLiteral("Current Recordset does not support updating. This may be a "
                                             "limitation of the provider, or of the selected locktype.")},
        {ItemNotFound, QStringLiteral("Item cannot be found in the collection corresponding to the requested "
                                      "name or ordinal")},
        {ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed.")},
        {ObjectOpen, QStringLiteral("Operation is not allowed when the object is open.")},
        {ProviderNotFound, QStringLiteral("Provider cannot be found. It may not be properly installed.")},
        {IndexOutOfBounds, QStringLiteral("Index out of bounds")},
        {KeyNotUnique, QStringLiteral("Key is not unique in collection")},
        {RowNotLocated, QStringLiteral("Row cannot be located for updating. Some values may have been changed "
                                       "since it was last read.")},
    };
    // A static rather than a temporary: Text returns a reference, and a local empty QString would
    // dangle once the function returned.
    static const QString none;
    const auto it = texts.constFind(number);
    // For example, Text(13) returns "Type mismatch", while Text(3219) returns the empty string,
    // since IllegalOperation has no row in the table above.
    return it == texts.constEnd() ? none : *it;
}

}  // namespace com::errors
