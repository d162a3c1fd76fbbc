/*
 * Reads RTF into a QTextDocument. Parser walks the text once and keeps a stack of group states, so
 * braces save and restore character formatting and the current destination. Control words change
 * the top group, build the font and colour tables, or add characters. Shown text gathers in
 * m_pendingText together with the formatting it was read under. It is inserted when that
 * formatting changes, when a paragraph starts, or at the end. Escaped bytes collect in m_bytes and
 * are decoded by the code page before anything else is handled, so multi-byte runs stay whole.
 */
#include "framework/richtext/RtfReader.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <array>
#include <climits>
#include <utility>

namespace framework {

namespace {

// Character formatting of a group, by table number.
struct CharState {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = -1;  // -1: the default font (\deff)
    int halfPoints = 0;  // 0: the default size
    int colour = 0;  // 0: the default text colour
    // The defaulted equality lets appendText see when the formatting changes and the pending run
    // must be written first.
    bool operator==(const CharState&) const = default;
};

// Where characters go: into shown text, into font names, or into colour entries that end at ';'.
enum class Destination { Text, FontTable, ColourTable };

// There is one entry per open brace. Opening a group copies the enclosing entry, so formatting set
// inside a group ends at its closing brace.
struct GroupState {
    CharState chars;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;  // \uc: how many characters stand in for each \u character
};

// Groups whose content is never shown; a group opened by one of these words is skipped whole.
const QSet<QString>& hiddenDestinations()
{
    // These words are looked up only when they open their group. The same word later in a group is
    // handled as an ordinary control word.
    static const QSet<QString> words{
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("objdata"), QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"),
        QStringLiteral("headerf"), QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"), QStringLiteral("atnid"),
        QStringLiteral("atnauthor"), QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("listtext"), QStringLiteral("pntext"), QStringLiteral("revtbl"), QStringLiteral("rsidtbl"),
        QStringLiteral("filetbl"), QStringLiteral("fldinst"), QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"),
        QStringLiteral("shp"), QStringLiteral("shpinst"), QStringLiteral("shppict"), QStringLiteral("nonshppict"),
        QStringLiteral("author"), QStringLiteral("operator"), QStringLiteral("title"), QStringLiteral("subject"),
        QStringLiteral("keywords"), QStringLiteral("comment"), QStringLiteral("doccomm"), QStringLiteral("company"),
        QStringLiteral("template"), QStringLiteral("falt"), QStringLiteral("panose"), QStringLiteral("xe"),
        QStringLiteral("tc"), QStringLiteral("txe"), QStringLiteral("ftnsep"), QStringLiteral("ftnsepc"),
        QStringLiteral("ftncn"), QStringLiteral("aftnsep"), QStringLiteral("aftnsepc"), QStringLiteral("aftncn"),
        QStringLiteral("private"), QStringLiteral("userprops"), QStringLiteral("generator"),
        QStringLiteral("themedata"), QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
        QStringLiteral("datastore"), QStringLiteral("xmlnstbl"), QStringLiteral("mmathPr")};
    return words;
}

// Words that stand for one character.
const QHash<QString, char16_t>& characterWords()
{
    // Each word maps to one UTF-16 unit inserted as text. \line gives the Unicode line separator,
    // which QTextDocument keeps inside the paragraph.
    static const QHash<QString, char16_t> words{
        {QStringLiteral("tab"), u'\t'},         {QStringLiteral("line"), QChar::LineSeparator},
        {QStringLiteral("emdash"), 0x2014},    {QStringLiteral("endash"), 0x2013},
        {QStringLiteral("bullet"), 0x2022},    {QStringLiteral("lquote"), 0x2018},
        {QStringLiteral("rquote"), 0x2019},    {QStringLiteral("ldblquote"), 0x201C},
        {QStringLiteral("rdblquote"), 0x201D}, {QStringLiteral("emspace"), 0x2003},
        {QStringLiteral("enspace"), 0x2002},   {QStringLiteral("qmspace"), 0x2005}};
    return words;
}

// Code page 1252 where it differs from Latin-1 (0x80 to 0x9F); 0 marks an unused byte.
constexpr std::array<char16_t, 32> kCp1252High{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Control words consist of ASCII letters only, so a digit, '-' or space ends the word.
bool isAsciiLetter(QChar ch)
{
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

class Parser {
public:
    Parser(const QString& text, QTextDocument& document)
        : m_text(text)
        , m_cursor(&document)
    {
    }

    void run()
    {
        // The bottom entry stands for the text outside any brace and is never popped. Text is
        // added only while a brace is open, so content after the outer group closes is dropped.
        m_groups.append(GroupState{});
        while (m_pos < m_text.size()) {
            const QChar ch = m_text.at(m_pos);
            if (ch == u'{') {
                ++m_pos;
                // Bytes read before the brace are decoded under the outer group before the copy is
                // pushed.
                flushBytes();
                m_groups.append(m_groups.last());
                // This flag means the next control word is the first one in the group. That is
                // what lets \* and the hidden destination words skip the group.
                m_groupStart = true;
                m_pendingSkip = 0;
                continue;
            }
            if (ch == u'}') {
                ++m_pos;
                closeGroup();
                continue;
            }
            if (ch == u'\\') {
                ++m_pos;
                readControl();
                m_groupStart = false;
                continue;
            }
            ++m_pos;
            m_groupStart = false;
            if (ch != u'\r' && ch != u'\n' && !skipsCharacter())
                character(ch);
        }
        flushBytes();
        // For example, text ending in "x\par\par" leaves two pending breaks, and the loop below
        // inserts one block.
        flushText();
        // The rich text box ends its last paragraph with \par too; that mark makes no paragraph.
        for (int i = 1; i < m_pendingBreaks; ++i)
            m_cursor.insertBlock();
    }

private:
    GroupState& group() { return m_groups.last(); }

    void closeGroup()
    {
        flushBytes();
        m_pendingSkip = 0;
        m_groupStart = false;
        // The bottom entry is never removed, so an unmatched '}' leaves the state as it is.
        if (m_groups.size() > 1)
            m_groups.removeLast();
    }

    void readControl()
    {
        // A backslash at the very end of the text is ignored.
        if (m_pos >= m_text.size())
            return;
        const QChar first = m_text.at(m_pos);
        // A non-letter after the backslash is a one-character control symbol. It takes no
        // parameter and eats no space.
        if (!isAsciiLetter(first)) {
            ++m_pos;
            symbol(first);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && isAsciiLetter(m_text.at(m_pos)))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        const qsizetype numberStart = m_pos;
        if (m_pos < m_text.size() && m_text.at(m_pos) == u'-')
            ++m_pos;
        // For example, "\b-x" ends the word at b. With no digit after the '-', the reader rewinds,
        // so "-x" is read as text.
        const qsizetype digitsStart = m_pos;
        while (m_pos < m_text.size() && m_text.at(m_pos) >= u'0' && m_text.at(m_pos) <= u'9')
            ++m_pos;
        // At most 12 characters, sign included, are parsed, and the result is clamped to int. So
        // "\fs99999999999999" gives INT_MAX.
        const bool hasParameter = m_pos > digitsStart;
        if (!hasParameter)
            m_pos = numberStart;  // a lone "-" is no parameter
        // An absurdly long number is still a parameter, never text.
        const int parameter = hasParameter
            ? int(qBound(qint64(INT_MIN), m_text.mid(numberStart, qMin<qsizetype>(m_pos - numberStart, 12)).toLongLong(), qint64(INT_MAX)))
            : 0;
        if (m_pos < m_text.size() && m_text.at(m_pos) == u' ')
            ++m_pos;  // the space that ends a control word belongs to it
        controlWord(word, hasParameter, parameter);
    }

    void symbol(QChar ch)
    {
        if (ch == u'\'') {
            // A cut-off escape at the end of the text is dropped with what is left of it.
            const QString digits = m_text.mid(m_pos, 2);
            bool hex = false;
            const uint value = digits.size() == 2 ? digits.toUInt(&hex, 16) : 0;
            m_pos = qMin(m_pos + 2, m_text.size());
            if (!hex || skipsCharacter())
                return;
            // Bytes inside the colour table are dropped.
            if (group().destination != Destination::ColourTable)
                m_bytes.append(char(value));
            return;
        }
        // \* skips only when it opens its group, as in {\*\foo ...}. Anywhere else it is ignored.
        if (ch == u'*') {
            if (m_groupStart)
                skipGroup();
            return;
        }
        if (skipsCharacter())
            return;
        switch (ch.unicode()) {
        case u'\\':
        case u'{':
        case u'}':
            character(ch);
            break;
        case u'~':
            character(QChar(0x00A0));
            break;
        case u'_':
            character(QChar(0x2011));
            break;
        case u'\r':
        case u'\n':
            paragraph();
            break;
        default:
            break;  // optional hyphens, index and formula marks
        }
    }

    void controlWord(const QString& word, bool hasParameter, int parameter)
    {
        if (m_groupStart && hiddenDestinations().contains(word)) {
            skipGroup();
            return;
        }
        if (word == QLatin1String("bin")) {
            // Binary data of the given length follows; it is never text.
            m_pos = qMin(m_text.size(), m_pos + qMax(0, parameter));
            return;
        }
        if (word == QLatin1String("u")) {
            if (skipsCharacter())
                return;
            character(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
            m_pendingSkip = group().unicodeSkip;
            return;
        }
        if (skipsCharacter())
            return;
        // Pending bytes are decoded under the formatting in force before this word changes it.
        flushBytes();
        CharState& chars = group().chars;
        // A toggle turns on when it has no parameter or a non-zero one, so \b0 turns bold off.
        const bool on = !hasParameter || parameter != 0;
        if (word == QLatin1String("fonttbl")) {
            group().destination = Destination::FontTable;
        } else if (word == QLatin1String("colortbl")) {
            group().destination = Destination::ColourTable;
            // A new entry starts invalid. An entry with no components stays invalid, and text
            // using it keeps the default colour.
            m_colour = QColor();
        } else if (group().destination == Destination::FontTable) {
            // Inside the font table only \f is kept. It starts a new entry whose name is gathered
            // up to ';'.
            if (word == QLatin1String("f")) {
                m_fontNumber = parameter;
                m_fontName.clear();
            }
        } else if (group().destination == Destination::ColourTable) {
            colourComponent(word, parameter);
        } else if (word == QLatin1String("par")) {
            paragraph();
        } else if (word == QLatin1String("b")) {
            chars.bold = on;
        } else if (word == QLatin1String("i")) {
            chars.italic = on;
        } else if (word == QLatin1String("ulnone")) {
            chars.underline = false;
        } else if (word.startsWith(QLatin1String("ul")) && !word.startsWith(QLatin1String("ulc"))) {
            chars.underline = on;  // \ul and its dotted, doubled and wavy kinds
        } else if (word == QLatin1String("f")) {
            chars.font = parameter;
        } else if (word == QLatin1String("fs")) {
            // \fs with no number falls back to 24 half-points, which is 12 points.
            chars.halfPoints = hasParameter ? parameter : 24;
        } else if (word == QLatin1String("cf")) {
            chars.colour = parameter;
        } else if (word == QLatin1String("plain")) {
            chars = CharState{};
        } else if (word == QLatin1String("uc")) {
            group().unicodeSkip = qMax(0, parameter);
        } else if (word == QLatin1String("ansicpg")) {
            // The code page belongs to the parser, not to a group. It applies to every byte
            // decoded after it, whichever group set it.
            m_codePage = parameter;
        } else if (word == QLatin1String("deff")) {
            m_defaultFont = parameter;
        } else if (const auto it = characterWords().constFind(word); it != characterWords().constEnd()) {
            character(QChar(*it));
        }
        // Any other word is formatting this reader does not keep: skipped.
    }

    void colourComponent(const QString& word, int value)
    {
        // The first component of an entry starts from black, so "\red255;" gives pure red.
        if (!m_colour.isValid())
            m_colour = QColor(0, 0, 0);
        if (word == QLatin1String("red"))
            m_colour.setRed(qBound(0, value, 255));
        else if (word == QLatin1String("green"))
            m_colour.setGreen(qBound(0, value, 255));
        else if (word == QLatin1String("blue"))
            m_colour.setBlue(qBound(0, value, 255));
    }

    // After \u, the characters that stand in for it for older readers are dropped.
    bool skipsCharacter()
    {
        if (m_pendingSkip <= 0)
            return false;
        --m_pendingSkip;
        return true;
    }

    void skipGroup()
    {
        flushBytes();
        // Scanning starts just after the opening word, so depth 1 stands for the group being
        // skipped. An unclosed group skips to the end of the text.
        int depth = 1;
        while (m_pos < m_text.size() && depth > 0) {
            const QChar ch = m_text.at(m_pos++);
            if (ch == u'\\') {
                ++m_pos;  // an escaped brace or backslash does not count
            } else if (ch == u'{') {
                ++depth;
            } else if (ch == u'}') {
                --depth;
            }
        }
        m_pendingSkip = 0;
        // This also pops the state that was pushed for the skipped group's brace.
        if (m_groups.size() > 1)
            m_groups.removeLast();
    }

    // One character of text, after any \u stand-in was dropped.
    void character(QChar ch)
    {
        // Bytes before this character are decoded first, so the text keeps the order it was read
        // in.
        flushBytes();
        switch (group().destination) {
        case Destination::FontTable:
            if (ch == u';') {
                // Each ';' stores the name gathered so far, trimmed, under the last \f number. A
                // later entry with the same number replaces the earlier one.
                m_fonts.insert(m_fontNumber, m_fontName.trimmed());
                m_fontName.clear();
            } else {
                m_fontName += ch;
            }
            break;
        case Destination::ColourTable:
            if (ch == u';') {
                // An entry's index is its position, counted from 0 at the first ';'.
                m_colours.append(m_colour);
                m_colour = QColor();
            }
            break;
        case Destination::Text:
            if (m_groups.size() > 1)
                appendText(QString(ch));
            break;
        }
    }

    void appendText(const QString& text)
    {
        // A run in new formatting writes the pending run first, so each insertText uses one
        // format.
        if (!m_pendingText.isEmpty() && m_pendingState != group().chars)
            flushText();
        // Paragraph marks wait until text follows. Marks at the very end are handled only by the
        // loop at the end of run.
        while (m_pendingBreaks > 0) {
            flushText();
            m_cursor.insertBlock();
            --m_pendingBreaks;
        }
        m_pendingState = group().chars;
        m_pendingText += text;
    }

    void paragraph()
    {
        flushText();
        // The text before the mark is inserted now. The block itself is inserted only when more
        // text arrives.
        ++m_pendingBreaks;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QByteArray bytes = std::exchange(m_bytes, {});
        const QString text = decode(bytes);
        if (group().destination == Destination::FontTable)
            m_fontName += text;
        else if (group().destination == Destination::Text && m_groups.size() > 1)
            appendText(text);
    }

    QString decode(const QByteArray& bytes) const
    {
        // Code pages other than 1252 go through QStringDecoder under their windows- name. A page
        // of 0, and any page the decoder does not know, fall back to the table below.
        if (m_codePage != 1252 && m_codePage != 0) {
            QStringDecoder decoder(QByteArray("windows-") + QByteArray::number(m_codePage));
            if (decoder.isValid())
                return decoder.decode(bytes);
        }
        QString text;
        for (const char byte : bytes) {
            const auto value = static_cast<unsigned char>(byte);
            // Bytes outside 0x80 to 0x9F, and the unused entries in that range, map to the same
            // Unicode value.
            const char16_t mapped = value >= 0x80 && value < 0xA0 ? kCp1252High[value - 0x80] : 0;
            text += QChar(mapped ? mapped : char16_t(value));
        }
        return text;
    }

    QTextCharFormat format(const CharState& chars) const
    {
        QTextCharFormat result;
        if (chars.bold)
            result.setFontWeight(QFont::Bold);
        if (chars.italic)
            result.setFontItalic(true);
        if (chars.underline)
            result.setFontUnderline(true);
        // Text in the \deff font, or in a font number with no name in the table, gets no family
        // and shows in the box's own font.
        if (chars.font >= 0 && chars.font != m_defaultFont) {
            const QString family = m_fonts.value(chars.font);
            if (!family.isEmpty())
                result.setFontFamilies({family});
        }
        // For example, \fs20 gives 10 points, and 0 leaves the size unset.
        if (chars.halfPoints > 0)
            result.setFontPointSize(chars.halfPoints / 2.0);
        // Index 0 and any index outside the table keep the default colour. \cf2 uses the third
        // entry read.
        if (chars.colour > 0 && chars.colour < m_colours.size() && m_colours.at(chars.colour).isValid())
            result.setForeground(m_colours.at(chars.colour));
        return result;
    }

    void flushText()
    {
        if (m_pendingText.isEmpty())
            return;
        // std::exchange empties the run as it is inserted, so a second flush writes nothing.
        m_cursor.insertText(std::exchange(m_pendingText, {}), format(m_pendingState));
    }

    // m_text is a reference, so the parser must not outlive the string given to its constructor.
    const QString& m_text;
    QTextCursor m_cursor;
    qsizetype m_pos = 0;
    QList<GroupState> m_groups;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    // Paragraph marks seen but not yet turned into blocks.
    int m_pendingBreaks = 0;
    QString m_pendingText;
    CharState m_pendingState;
    QByteArray m_bytes;
    int m_codePage = 1252;
    // The \deff font number. Text in this font gets no explicit family.
    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;
    QList<QColor> m_colours;
    QColor m_colour;
};

}  // namespace

bool RtfReader::isRtf(const QString& text)
{
    // Leading spaces and line ends are allowed before {\rtf, and the test is case-sensitive.
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

void RtfReader::read(const QString& text, QTextDocument& document)
{
    // The old content is cleared in both branches, so none of it survives the plain-text fallback.
    document.clear();
    if (!isRtf(text)) {
        document.setPlainText(text);
        return;
    }
    // A temporary parser does the whole read in one run call.
    Parser(text, document).run();
}

}  // namespace framework
