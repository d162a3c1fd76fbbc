#pragma once

#include <QDateTime>
#include <QString>
#include <random>

// Makes the two record keys the system stores: the digit key of the definition records
// (date, time to the millisecond, random digits) and the 36-character sequential id.
class CDwexKey {
public:
    CDwexKey();

    // A new unique key; waits until the clock has moved past the time of the previous key.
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
    bool IsDwexKeyUnique() const;
    QString GetTimePart() const;
    QString GetRandomPart();

    QDateTime m_current;
    QDateTime m_previous;  // invalid until the first key
    bool m_after2010 = false;
    std::mt19937 m_random;
};
