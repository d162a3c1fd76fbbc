#pragma once

#include "platform/system/Guid.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <random>

namespace sys {
class SharedMillisecond;
}

// Makes the two record keys the system stores: the digit key of the definition records
// (date, time to the millisecond, random digits) and the 36-character sequential id. Sequential
// ids carry the process, so processes running at once never make the same one.
class CDwexKey {
public:
    // sharedTimeFile: the file through which every process of one program folder takes the
    // date and time of its unique keys; "" (or a file that cannot be opened) shares them with none.
    explicit CDwexKey(const QString& sharedTimeFile = {});
    ~CDwexKey();
    CDwexKey(const CDwexKey&) = delete;
    CDwexKey& operator=(const CDwexKey&) = delete;

    // A new unique key; waits until the clock has moved on and past the time of the previous
    // key, of this process and of every process sharing the time file. The key's date and time
    // text always comes after the last one made: where the local clock reads behind it (put
    // back, or the hour the autumn change repeats) the key takes the next millisecond of text
    // after it, so no two keys share a date and time text.
    QString CreateUniqueKey();
    // A time-ordered GUID text: upper case, no braces, bytes written in memory order.
    QString GetNewSequentialID();
    // A random GUID's standard text: upper case, no braces.
    QString GetNewID();

    // The random digits drawn from one number in [0, 1): its text without "0.", "E" and "-",
    // cut to two characters (three before 2010) and read as a zero-padded number.
    static QString RandomDigits(double value, bool after2010);
    // The date part of a key made on this date.
    static QString DatePart(const QDate& date);

private:
    bool IsDwexKeyUnique(qint64 lastText) const;
    QString GetTimePart() const;
    QString GetRandomPart();
    // The date and time written in the last key, as UTC.
    QDateTime KeyTime() const { return QDateTime::fromMSecsSinceEpoch(m_lastText, Qt::UTC); }

    QDateTime m_current;
    QDateTime m_previous;  // the clock reading of the last key; invalid until the first key
    // The date and time written in the last key, in milliseconds as UTC; 0 until the first key.
    qint64 m_lastText = 0;
    bool m_after2010 = false;
    std::mt19937 m_random;
    std::unique_ptr<sys::SharedMillisecond> m_taken;
};
