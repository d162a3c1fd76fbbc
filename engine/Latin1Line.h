#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <cstddef>
#include <vector>

namespace engine {

// The bytes of one line of a flat file, one Latin-1 byte a character as QString::toLatin1 writes
// them ("?" for a character beyond Latin-1), in a buffer kept from one line to the next: the
// buffer grows now and then, and writing a value costs no call into the container.
class Latin1Line {
public:
    void Clear() { m_length = 0; }

    void Append(QStringView text)
    {
        char* out = Room(std::size_t(text.size()));
        for (const QChar c : text)
            *out++ = c.unicode() < 0x100 ? char(c.unicode()) : '?';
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
