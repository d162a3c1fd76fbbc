#include "NumericText.h"

namespace framework {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-');
}

// Length of the longest number at the start of text (sign, digits, one point, exponent);
// 0 when the text does not begin with a number.
qsizetype numberLength(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    if (i < n && isSign(text[i]))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        if (j < n && isSign(text[j]))
            ++j;
        const qsizetype exponentStart = j;
        while (j < n && isDigit(text[j]))
            ++j;
        if (j > exponentStart)
            i = j;
    }
    return i;
}

}  // namespace

bool isNumericText(const QString& text)
{
    const QStringView trimmed = QStringView(text).trimmed();
    return !trimmed.isEmpty() && numberLength(trimmed) == trimmed.size();
}

double leadingNumber(const QString& text)
{
    QStringView view(text);
    qsizetype start = 0;
    while (start < view.size() && view[start].isSpace())
        ++start;
    view = view.mid(start);
    const qsizetype length = numberLength(view);
    if (length == 0)
        return 0.0;
    // QString::toDouble reads the C locale whatever the machine's locale is.
    return view.left(length).toString().toDouble();
}

double numericValue(const QString& text)
{
    return isNumericText(text) ? text.trimmed().toDouble() : 0.0;
}

}  // namespace framework
