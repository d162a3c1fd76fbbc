#pragma once

#include "engine/reader/FieldEnds.h"
#include "engine/reader/FileLines.h"
#include "engine/reader/LineScan.h"

#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Where the fields of a line are, by its file's layout: between its delimiters, or by its
// elements' lengths (a fixed-width line). A delimited ASCII line's delimiters are counted by the
// scan of its bytes when the delimiter is a byte, and each is found as its field is taken
// (FieldEnds); any other delimited line is split among its characters. A fixed-width field is cut by character positions, which in an
// ASCII line are its bytes'.
class LineFields {
public:
    // The layout of a file of that type: "SDF" fixed width; "FDELIMETED" delimited by the
    // delimiter given, read as the definition writes it ("<TAB>" a tab, none a ","); any other
    // type delimited by "|".
    void SetLayout(const QString& fileType, const QString& delimiter);
    // Room for lines of that many fields; plainWidths tells that no element's length is negative.
    void SetFields(bool plainWidths) { m_plainWidths = plainWidths; }

    bool FixedWidth() const { return m_fixedWidth; }
    // Whether the delimiter is a byte, found among a line's bytes as they are scanned.
    bool BytesSplit() const { return m_delimiterByte.has_value(); }
    // Whether no element's length is negative: every field of a line of the record's length is
    // then whole in it.
    bool PlainWidths() const { return m_plainWidths; }

    // Scans a line's bytes: what they hold and, when the delimiter is a byte, how many times it
    // stands there. Every line is scanned: it is inlined where the reader takes a line.
    [[gnu::always_inline]] LineBytes Scan(std::string_view bytes)
    {
        const LineBytes kinds = LineScan::Scan(bytes, m_delimiterByte);
        m_scannedFields = kinds.sought + 1;
        return kinds;
    }
    // How many fields the scanned delimited ASCII line has.
    std::size_t ScannedFields() const { return m_scannedFields; }
    // Splits a delimited line's characters at its delimiter: how many fields it has.
    std::size_t Split(QStringView line);

    // The fields of the scanned delimited ASCII line, its bytes, which has as many fields as the
    // reader's elements (its count told by ScannedFields), taken in order.
    FieldEnds AsciiFields(std::string_view line) const
    {
        static_assert(FileLines::ReadablePastLine >= FieldEnds::kReadablePastLine);
        return FieldEnds(line, *m_delimiterByte, m_scannedFields);
    }
    // The field of that index of the split line.
    QStringView Part(std::size_t index) const { return m_parts[index]; }
    // The field of a line of the record's length at start, of a length none of which is negative:
    // a line of that length holds every such field whole.
    static std::string_view WholeField(std::string_view line, std::size_t start, std::size_t length)
    {
        return std::string_view(line.data() + start, length);
    }
    // The field at start, of length (negative: to the line's end), of a fixed-width ASCII line.
    std::string_view FixedWidthBytes(std::string_view line, qsizetype start, qsizetype length) const
    {
        if (m_plainWidths)
            return WholeField(line, std::size_t(start), std::size_t(length));
        // Cut as the characters of the same line would be: a byte is a character.
        const QLatin1StringView field = QLatin1StringView(line.data(), qsizetype(line.size())).mid(start, length);
        return {field.data(), std::size_t(field.size())};
    }
private:
    bool m_fixedWidth = false;
    QString m_delimiter;
    std::optional<unsigned char> m_delimiterByte;  // a delimiter of one character below 0x100, as a byte
    bool m_plainWidths = false;
    std::size_t m_scannedFields = 0;   // the fields of the delimited line scanned last
    std::vector<QStringView> m_parts;  // the fields of a delimited line beyond ASCII
};

}  // namespace engine
