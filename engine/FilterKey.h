#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <unordered_set>

namespace engine {

// The form under which the engine's hash indexes hold a value, so that a look-up answers what a
// record-set filter "field = 'value'" would: trailing blanks and letter case ignored (fixed-width
// columns come back padded), leading blanks kept.
inline QString FilterKey(QStringView value)
{
    qsizetype end = value.size();
    while (end > 0 && value[end - 1] == u' ')
        --end;
    // Plain ASCII, the usual id, folds by lowering A to Z alone, as Unicode case folding does.
    QString key(end, Qt::Uninitialized);
    QChar* out = key.data();
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = value[i].unicode();
        if (c >= 0x80)
            return value.first(end).toString().toCaseFolded();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
    return key;
}

// The key of several values compared together (a composite id): each value in its filter form,
// prefixed by its length so that no two different lists make the same key.
inline QString FilterKey(const QStringList& values)
{
    if (values.size() == 1)
        return FilterKey(values.front());
    QString key;
    for (const QString& value : values) {
        const QString part = FilterKey(value);
        key += QString::number(part.size()) + QLatin1Char(':') + part;
    }
    return key;
}

// A set of values held in their filter form.
using FilterKeySet = std::unordered_set<QString>;

}  // namespace engine
