#pragma once

#include "platform/component/ErrorNumbers.h"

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
    // The error of a number with the platform's text for it (errors::Text).
    ComError(std::int32_t number, QString source);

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

}  // namespace com
