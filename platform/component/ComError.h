#pragma once

#include <QString>
#include <cstdint>
#include <exception>
#include <string>

namespace com {

// A raised error as the system's components raise it: a 32-bit signed number, the source that
// raised it and a description. Every "raise" of the system throws one of these.
class ComError : public std::exception {
public:
    ComError(std::int32_t number, QString source, QString description);

    std::int32_t number() const noexcept { return m_number; }
    const QString& source() const noexcept { return m_source; }
    const QString& description() const noexcept { return m_description; }

    // The same error raised again under another source; number and description stay.
    ComError withSource(const QString& source) const;
    // The same error with another description; number and source stay.
    ComError withDescription(const QString& description) const;

    const char* what() const noexcept override { return m_what.c_str(); }

private:
    std::int32_t m_number;
    QString m_source;
    QString m_description;
    std::string m_what;
};

// Numbers of the platform's own errors that several layers raise.
namespace errors {
inline constexpr std::int32_t TypeMismatch = 13;
inline constexpr std::int32_t CannotCreateObject = 429;
inline constexpr std::int32_t Unspecified = -2147467259;  // E_FAIL, 0x80004005
}  // namespace errors

}  // namespace com
