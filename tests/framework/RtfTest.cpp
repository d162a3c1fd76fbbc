/*
 * Tests for the rich text converter. A QTextDocument is written to RTF and read back, or RTF text
 * is read into a document. describe and runs turn the result into lines, one per run with bold,
 * italic, underline, first font family, point size and colour, so that whole documents compare as
 * string lists. The tests cover round trips, ASCII-only output, paragraph ends, RTF from another
 * writer, skipped destinations, damaged input and non-RTF text.
 */
#include "framework/richtext/RichTextBox.h"
#include "framework/richtext/RtfReader.h"
#include "framework/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using framework::RtfReader;
using framework::RtfWriter;

namespace {

// One run of text with the formatting the converter keeps, as a comparable line.
QString describe(const QTextFragment& fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    QStringList parts{QStringLiteral("'%1'").arg(fragment.text())};
    // Any weight from Bold up counts as bold, so a heavier weight reads the same.
    if (format.fontWeight() >= QFont::Bold)
        parts << "bold";
    if (format.fontItalic())
        parts << "italic";
    if (format.fontUnderline())
        parts << "underline";
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << families.first();
    // A size is listed only when set on the run, so unsized runs show none rather than the default
    // size.
    if (format.hasProperty(QTextFormat::FontPointSize))
        parts << QString::number(format.fontPointSize()) + "pt";
    if (format.foreground().style() != Qt::NoBrush)
        parts << format.foreground().color().name();
    return parts.join(' ');
}

// The document as paragraphs of runs: "|" between paragraphs.
QStringList runs(const QTextDocument& document)
{
    QStringList result;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // "|" goes before every paragraph except the first, so an empty paragraph shows as two "|"
        // in a row.
        if (block != document.begin())
            result << "|";
        for (auto it = block.begin(); !it.atEnd(); ++it)
            result << describe(it.fragment());
    }
    return result;
}

QStringList readRuns(const QString& rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return runs(document);
}

QString readText(const QString& rtf)
{
    QTextDocument document;
    RtfReader::read(rtf, document);
    return document.toPlainText();
}

// A note as the notes toolbar makes one: bold, italic, underline, a font and size from the font
// dialog, a colour from the colour dialog, several paragraphs (one empty).
void typeNote(QTextDocument& document)
{
    QTextCursor cursor(&document);
    cursor.insertText("Plain, then ");
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText("bold", bold);
    QTextCharFormat italicUnderline;
    italicUnderline.setFontItalic(true);
    italicUnderline.setFontUnderline(true);
    cursor.insertText(" italic underlined", italicUnderline);
    cursor.insertBlock();
    // The second break leaves an empty paragraph between the first line and the Courier line.
    cursor.insertBlock();
    QTextCharFormat font;
    font.setFontFamilies({QStringLiteral("Courier New")});
    font.setFontPointSize(14);
    cursor.insertText("Courier 14", font);
    QTextCharFormat colour;
    colour.setForeground(QColor(255, 0, 0));
    colour.setFontWeight(QFont::Bold);
    cursor.insertText(" red bold", colour);
    cursor.insertText(" plain again", QTextCharFormat());
}

TEST(RtfTest, WhatTheNotesToolbarMakesSurvivesARoundTrip)
{
    QTextDocument typed;
    typeNote(typed);
    const QString rtf = RtfWriter::write(typed);

    QTextDocument read;
    RtfReader::read(rtf, read);
    const QStringList expected{"'Plain, then '",
                               "'bold' bold",
                               "' italic underlined' italic underline",
                               "|",
                               "|",
                               "'Courier 14' Courier New 14pt",
                               "' red bold' bold #ff0000",
                               "' plain again'"};
    // The same list is checked against the typed document as well, which shows the expectations
    // describe what was typed.
    EXPECT_EQ(runs(read), expected);
    EXPECT_EQ(runs(typed), expected);
    // The same document always gives the same text, which is what change tracking compares.
    EXPECT_EQ(RtfWriter::write(read), rtf);
}

TEST(RtfTest, BracesBackslashesAndLettersOfAnyScriptSurviveAsPlainAscii)
{
    const QString text = QString::fromUtf8("Set {a} to C:\\temp\\ and \\par, café Straße Ωμέγα €5 日本 🙂\tend");
    QTextDocument typed;
    // The trailing newline makes a last empty paragraph, and the read-back keeps it.
    typed.setPlainText(text + "\nsecond line\n");
    const QString rtf = RtfWriter::write(typed);

    // No character above 127: the stored note reads the same whatever the machine's code page.
    for (const QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 128) << rtf.toStdString();
    EXPECT_EQ(readText(rtf), text + "\nsecond line\n");
}

TEST(RtfTest, EmptyNotesAndTrailingParagraphs)
{
    QTextDocument empty;
    EXPECT_EQ(readText(RtfWriter::write(empty)), "");

    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        // The rich text box ends its last paragraph with \par; that mark adds no empty line.
        {"{\\rtf1 one\\par}", "one"},
        {"{\\rtf1 one\\par\\par}", "one\n"},
        {"{\\rtf1 one\\par two}", "one\ntwo"},
        {"{\\rtf1 \\par one}", "\none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;

    // A line break stays inside its paragraph.
    QTextDocument lines;
    RtfReader::read("{\\rtf1 a\\line b\\tab c\\par}", lines);
    EXPECT_EQ(lines.blockCount(), 1);
    // \line becomes U+2028 inside the paragraph, and \tab becomes a tab character.
    EXPECT_EQ(lines.begin().text(), QString::fromUtf8("a\u2028b\tc"));
}

TEST(RtfTest, NotesWrittenByTheRichTextBoxOfAnotherMachineAreRead)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}"
        "{\\f1\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1033\\f0\\fs17 Hello \\b bold\\b0  \\cf1 red\\cf0  caf\\'e9 \\'80\\par\r\n"
        "\\f1\\fs24\\i second \\ul under\\ulnone\\i0  \\cf2 green\\cf0\\par\r\n}\r\n");
    // \fs counts half points: \fs17 is 8.5pt and \fs24 is 12pt. \cf1 is red because the colour
    // table's first entry is empty. \'e9 and \'80 are read in code page 1252 as é and €. Runs in
    // font f0 show no family name in these expectations.
    const QStringList expected{"'Hello ' 8.5pt",
                               "'bold' bold 8.5pt",
                               "' ' 8.5pt",
                               "'red' 8.5pt #ff0000",
                               QString::fromUtf8("' café €' 8.5pt"),
                               "|",
                               "'second ' italic Times New Roman 12pt",
                               "'under' italic underline Times New Roman 12pt",
                               "' ' Times New Roman 12pt",
                               "'green' Times New Roman 12pt #008000"};
    EXPECT_EQ(readRuns(rtf), expected);
}

TEST(RtfTest, UnknownControlWordsAndGroupsNeverShowAsText)
{
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;{\\*\\panose 020b0604020202020204}}}"
        "{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}}"
        "{\\info{\\author Somebody}{\\title A title}{\\creatim\\yr2003\\mo1\\dy2}}"
        "{\\*\\generator Riched20 10.0.19041;}{\\*\\rsidtbl \\rsid123}"
        "\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\qc\\nowidctlpar\\wibble42 Start "
        "{\\pict\\wmetafile8\\picw10\\pich10 0123456789abcdef}"
        "{\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt link}} "
        "{\\*\\unknowndestination hidden {\\b nested} text}"
        "{\\lang1031 kept} \\u8364?\\u-3913 ? {\\uc2\\u26085 xx}done\\par}");
    EXPECT_EQ(readText(rtf), QString::fromUtf8("Start link kept €\uF0B7 日done"));
}

TEST(RtfTest, DamagedTextShowsWhatItCanAndNoControlWord)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"{\\rtf1 open {\\b group", "open group"},
        {"{\\rtf1 closed}} after}", "closed"},
        {"{\\rtf1 half \\'4", "half "},
        {"{\\rtf1 size\\fs99999999999999999999 x}", "sizex"},
        {"{\\rtf1 ends with \\", "ends with "},
        {"{\\rtf1 \\bin5 abcdetext}", "text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readText(QString::fromUtf8(c.rtf)), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RtfTest, TextThatIsNoRtfIsShownAsItStands)
{
    EXPECT_FALSE(RtfReader::isRtf("plain {notes} \\b"));
    // Text without an RTF header is shown as it stands, braces, backslashes and line breaks
    // included.
    EXPECT_EQ(readText("plain {notes} \\b\nline two"), "plain {notes} \\b\nline two");

    framework::RichTextBox box;
    box.SetTextRTF("{\\rtf1 {\\b bold} note\\par}");
    EXPECT_EQ(box.Text(), "bold note");
    // TextRTF gives RTF again, and reading it gives the same plain text.
    EXPECT_EQ(readText(box.TextRTF()), "bold note");
}

}  // namespace
