#pragma once

#include "engine/text/Utf8Text.h"

#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <vector>

namespace engine {

// The bytes of one line of a flat file in UTF-8, in a buffer kept from one line to the next: the
// buffer grows now and then, and writing a value costs no call into the container.
class Utf8Line {
public:
    void Clear() { m_length = 0; }

    void Append(QStringView text)
    {
        char* const out = Room(std::size_t(utf8::MaxEncodedBytes(text.size())));
        const char16_t* const data = text.utf16();
        const qsizetype size = text.size();
        // Most text is ASCII, a byte a character; the rest is encoded from the first other one on.
        qsizetype i = 0;
        for (; i < size && data[i] < 0x80; ++i)
            out[i] = char(data[i]);
        const char* const end = i < size ? utf8::Encode(text.sliced(i), out + i) : out + i;
        m_length -= std::size_t(out + utf8::MaxEncodedBytes(size) - end);
    }

    void Append(QByteArrayView bytes)
    {
        char* out = Room(std::size_t(bytes.size()));
        for (const char c : bytes)
            *out++ = c;
    }

    QByteArrayView Bytes() const { return {m_buffer.data(), qsizetype(m_length)}; }

private:
    // count more bytes at the end of the line, where they are to be written.
    char* Room(std::size_t count)
    {
        if (m_length + count > m_buffer.size())
            m_buffer.resize(2 * (m_length + count));
        char* at = m_buffer.data() + m_length;
        m_length += count;
        return at;
    }

    std::vector<char> m_buffer;
    std::size_t m_length = 0;  // the line's bytes, at the start of the buffer
};

}  // namespace engine
