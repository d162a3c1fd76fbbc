// The decoding of a line's bytes as UTF-8, and of a UTF-16 file handed over in blocks.
#include "engine/text/Utf16Stream.h"
#include "engine/text/Utf8Text.h"

#include <gtest/gtest.h>

namespace {

using engine::utf8::Decoding;

TEST(Utf8TextTest, DecodesWellFormedBytesOnly)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        Decoding decoding;
        QString text;  // when decoded
    };
    const Case cases[] = {
        {"ascii", "abc", Decoding::Utf8, QStringLiteral("abc")},
        {"two, three and four bytes", "\xC3\xB8\xE2\x82\xAC\xF0\x9F\x98\x80", Decoding::Utf8WithPairs,
         QStringLiteral("\u00f8\u20ac\U0001F600")},
        {"the largest characters", "\xEF\xBF\xBF\xF4\x8F\xBF\xBF", Decoding::Utf8WithPairs,
         QStringLiteral("\uffff\U0010FFFF")},
        {"a byte-order mark inside a line is a character", "a\xEF\xBB\xBF", Decoding::Utf8, QStringLiteral("a\ufeff")},
        {"a Latin-1 byte", "S\xF8rensen", Decoding::NotUtf8, {}},
        {"a continuation alone", "\x80", Decoding::NotUtf8, {}},
        {"overlong two bytes", "\xC0\xAF", Decoding::NotUtf8, {}},
        {"overlong three bytes", "\xE0\x80\xAF", Decoding::NotUtf8, {}},
        {"overlong four bytes", "\xF0\x80\x80\xAF", Decoding::NotUtf8, {}},
        {"a surrogate", "\xED\xA0\x80", Decoding::NotUtf8, {}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", Decoding::NotUtf8, {}},
        {"F5 and above", "\xF5\x80\x80\x80", Decoding::NotUtf8, {}},
        {"cut short at the end", "ab\xE2\x82", Decoding::NotUtf8, {}},
        {"a lead before ASCII",
         "\xC3"
         "a",
         Decoding::NotUtf8,
         {}},
    };
    QString text = QStringLiteral("what the buffer held before");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoding decoding = engine::utf8::Decode(std::string_view(c.bytes.data(), c.bytes.size()), text);
        EXPECT_EQ(decoding, c.decoding);
        if (c.decoding != Decoding::NotUtf8) {
            EXPECT_EQ(text, c.text);
            EXPECT_EQ(text.toUtf8(), c.bytes) << "encoded back";
        }
    }
}

// The UTF-16 units of a text, surrogates without their pairs included, as a file's bytes (no mark).
QByteArray Units(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// The UTF-8 the stream makes of the bytes handed over in two blocks, the first ending at cut.
QByteArray ConvertedInTwoBlocks(engine::Utf16Stream& stream, const QByteArray& bytes, qsizetype cut)
{
    std::vector<char> out;
    QByteArray utf8;
    stream.Convert(std::string_view(bytes.data(), cut), false, out);
    utf8.append(out.data(), qsizetype(out.size()));
    stream.Convert(std::string_view(bytes.data() + cut, bytes.size() - cut), true, out);
    utf8.append(out.data(), qsizetype(out.size()));
    return utf8;
}

// The UTF-8 of a UTF-16 file's bytes (no mark) handed over in blocks cut at every place.
TEST(Utf16StreamTest, UnitsAndPairsSplitBetweenBlocksAreJoined)
{
    const QString text = QStringLiteral("S\u00f8\U0001F600\u20ac\n");
    for (const bool bigEndian : {false, true}) {
        const QByteArray bytes = Units(text, bigEndian);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            engine::Utf16Stream stream(bigEndian);
            EXPECT_EQ(ConvertedInTwoBlocks(stream, bytes, cut), text.toUtf8());
        }
    }
}

TEST(Utf16StreamTest, WhatCannotBeDecodedBecomesAReplacementCharacter)
{
    struct Case {
        const char* name;
        QByteArray bytes;  // little-endian
        QByteArray utf8;
    };
    const Case cases[] = {
        {"a low surrogate alone",
         QByteArray("\x00\xDC"
                    "a\x00",
                    4),
         "\xEF\xBF\xBD"
         "a"},
        {"a high surrogate before a plain unit",
         QByteArray("\x3D\xD8"
                    "a\x00",
                    4),
         "\xEF\xBF\xBD"
         "a"},
        {"a high surrogate at the end", QByteArray("a\x00\x3D\xD8", 4), "a\xEF\xBF\xBD"},
        {"an odd byte at the end",
         QByteArray("a\x00"
                    "b",
                    3),
         "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Utf16Stream stream(false);
        std::vector<char> out;
        stream.Convert(std::string_view(c.bytes.data(), c.bytes.size()), true, out);
        EXPECT_EQ(QByteArray(out.data(), qsizetype(out.size())), c.utf8);
    }
}

// The lines, counted by their line feeds, that held a unit without its pair or an odd byte at
// the end, whichever block each part of them came in.
TEST(Utf16StreamTest, TheLinesOfWhatCannotBeDecodedAreTold)
{
    const QString text = QStringLiteral("ok\n") + QChar(0xD83D) + QStringLiteral("x\ngood\ny") + QChar(0xDE00) +
                         QStringLiteral("\n\U0001F600\n") + QChar(0xD83D) + QChar(0xD83D) + QStringLiteral("\n\nz") +
                         QChar(0xD83D);
    const std::vector<bool> undecodable = {false, true, false, true, false, true, false, true};
    for (const bool bigEndian : {false, true}) {
        const QByteArray bytes = Units(text, bigEndian);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            SCOPED_TRACE(cut);
            engine::Utf16Stream stream(bigEndian);
            ConvertedInTwoBlocks(stream, bytes, cut);
            std::vector<bool> told;
            for (std::int64_t line = 1; line <= std::int64_t(undecodable.size()); ++line)
                told.push_back(stream.HadUndecodable(line));
            EXPECT_EQ(told, undecodable) << (bigEndian ? "big-endian" : "little-endian");
        }
    }
    // Lines not asked about are passed over, and an odd byte at the end is told too.
    engine::Utf16Stream stream(false);
    std::vector<char> out;
    const QByteArray bytes("a\x00\n\x00\x00\xDC\n\x00" "b\x00\n\x00" "c", 13);
    stream.Convert(std::string_view(bytes.data(), bytes.size()), true, out);
    EXPECT_FALSE(stream.HadUndecodable(1));
    EXPECT_TRUE(stream.HadUndecodable(4));
    EXPECT_FALSE(stream.HadUndecodable(4)) << "told once";
}

}  // namespace
