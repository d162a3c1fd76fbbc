#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// Stops the target when a property fails, so libFuzzer keeps the input that broke it.
[[noreturn]] inline void Breach(const char* what, const QString& detail = {})
{
    // NUL and other control characters shown as \xNN, so the whole detail reaches the log.
    QByteArray shown;
    for (const char c : detail.toUtf8()) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n')
            shown += "\\x" + QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0');
        else
            shown += c;
    }
    std::fprintf(stderr, "fuzz: broken: %s\n%s\n", what, shown.constData());
    std::abort();
}

inline void Require(bool holds, const char* what, const QString& detail = {})
{
    if (!holds)
        Breach(what, detail);
}

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as text a user could type: UTF-8, with invalid sequences read as U+FFFD.
inline QString Text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Splits the input at its first newline: a head that chooses settings and the rest.
struct HeadAndBody {
    QByteArray head;
    QByteArray body;
};
inline HeadAndBody SplitHead(const QByteArray& input)
{
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0)
        return {input, {}};
    return {input.left(newline), input.mid(newline + 1)};
}

}  // namespace fuzz
