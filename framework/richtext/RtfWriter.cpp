#include "framework/richtext/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

namespace framework {

namespace {

// The character formatting the writer keeps track of, by table index.
struct RunFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int font = 0;  // 0: the document's default font
    int halfPoints = 0;  // 0: the default size
    int colour = 0;  // 0: the default text colour
    bool operator==(const RunFormat&) const = default;
};

QString explicitFamily(const QTextCharFormat& format)
{
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

void appendEscaped(QString& out, QStringView text)
{
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code == u'\\' || code == u'{' || code == u'}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (code == u'\t') {
            out += QLatin1String("\\tab ");
        } else if (code == QChar::LineSeparator) {
            out += QLatin1String("\\line ");
        } else if (code < 0x20 || code == QChar::ObjectReplacementCharacter) {
            continue;  // control characters and embedded objects have no place in a note
        } else if (code < 0x80) {
            out += ch;
        } else {
            // RTF's Unicode escape takes a signed 16-bit number; "?" stands in for older readers.
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(code));
        }
    }
}

// The control words that take the text from one formatting to the next.
QString formatChange(RunFormat from, const RunFormat& to)
{
    QString words;
    if (to.halfPoints == 0 && from.halfPoints != 0) {
        // RTF has no word for "the default size" but \plain, which resets everything.
        words += QLatin1String("\\plain");
        from = RunFormat{};
    }
    if (from.bold != to.bold)
        words += to.bold ? QLatin1String("\\b") : QLatin1String("\\b0");
    if (from.italic != to.italic)
        words += to.italic ? QLatin1String("\\i") : QLatin1String("\\i0");
    if (from.underline != to.underline)
        words += to.underline ? QLatin1String("\\ul") : QLatin1String("\\ulnone");
    if (from.font != to.font)
        words += QStringLiteral("\\f%1").arg(to.font);
    if (from.halfPoints != to.halfPoints)
        words += QStringLiteral("\\fs%1").arg(to.halfPoints);
    if (from.colour != to.colour)
        words += QStringLiteral("\\cf%1").arg(to.colour);
    if (!words.isEmpty())
        words += QLatin1Char(' ');
    return words;
}

}  // namespace

QString RtfWriter::write(const QTextDocument& document)
{
    QStringList fonts{document.defaultFont().family()};
    QList<QRgb> colours;

    const auto runFormat = [&](const QTextCharFormat& format) {
        RunFormat run;
        run.bold = format.fontWeight() >= QFont::Bold;
        run.italic = format.fontItalic();
        run.underline = format.fontUnderline();
        const QString family = explicitFamily(format);
        if (!family.isEmpty()) {
            run.font = int(fonts.indexOf(family));
            if (run.font < 0) {
                fonts.append(family);
                run.font = int(fonts.size()) - 1;
            }
        }
        if (format.hasProperty(QTextFormat::FontPointSize))
            run.halfPoints = qRound(format.fontPointSize() * 2);
        if (format.foreground().style() != Qt::NoBrush) {
            const QRgb rgb = format.foreground().color().rgb();
            qsizetype index = colours.indexOf(rgb);
            if (index < 0) {
                colours.append(rgb);
                index = colours.size() - 1;
            }
            run.colour = int(index) + 1;
        }
        return run;
    };

    // The body first: it fills the font and colour tables the header lists.
    QString body = QStringLiteral("\\pard ");
    RunFormat current;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const RunFormat next = runFormat(fragment.charFormat());
            body += formatChange(current, next);
            current = next;
            appendEscaped(body, fragment.text());
        }
        // As the rich text box writes it, every paragraph ends in \par, the last one too.
        body += QLatin1String("\\par\n");
    }

    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        rtf += QStringLiteral("{\\f%1\\fnil\\fcharset0 ").arg(i);
        appendEscaped(rtf, fonts.at(i));
        rtf += QLatin1String(";}");
    }
    rtf += QLatin1Char('}');
    if (!colours.isEmpty()) {
        rtf += QLatin1String("{\\colortbl ;");
        for (const QRgb rgb : colours)
            rtf += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(rgb)).arg(qGreen(rgb)).arg(qBlue(rgb));
        rtf += QLatin1Char('}');
    }
    rtf += QLatin1Char('\n');
    rtf += body;
    rtf += QLatin1Char('}');
    return rtf;
}

}  // namespace framework
