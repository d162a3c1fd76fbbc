#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace adodb {

// Date texts the layer reads and writes without a locale: the store's ISO form, and the
// program's month-first form read by sys::MonthFirstDate.
class IsoDateText {
public:
    // "yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss" (also with 'T'); invalid otherwise.
    static QDateTime ParseIso(QStringView text);
    static QDateTime ParseIso(const char* text, int length);
    // Either form.
    static QDateTime Parse(QStringView text);

    static QString IsoDate(const QDateTime& value);      // yyyy-mm-dd
    static QString IsoDateTime(const QDateTime& value);  // yyyy-mm-dd hh:mm:ss
};

}  // namespace adodb
