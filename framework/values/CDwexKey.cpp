#include "framework/values/CDwexKey.h"

#include "platform/system/Guid.h"
#include "platform/system/LocalTime.h"
#include "platform/system/SharedMillisecond.h"

#include <algorithm>
#include <chrono>

namespace {

// How far behind the last key any process made the clock may read and be waited for; further
// behind (the clock was put back, or the autumn change repeats an hour of local time) a key
// takes the millisecond of text after the last key at once.
constexpr qint64 kClockStepBackMSecs = 2000;

// A reading's local date and time as milliseconds that rise with the key text made from them:
// the wall-clock date and time counted as if they were UTC, whatever the time zone does.
qint64 TextMSecs(const QDateTime& reading)
{
    return QDateTime(reading.date(), reading.time(), Qt::UTC).toMSecsSinceEpoch();
}

QString withoutBraces(QString text)
{
    return text.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
}

}  // namespace

CDwexKey::CDwexKey(const QString& sharedTimeFile) : m_taken(std::make_unique<sys::SharedMillisecond>(sharedTimeFile)) {}

CDwexKey::~CDwexKey() = default;

QString CDwexKey::DatePart(const QDate& date)
{
    if (date.year() > 2009) {
        // Grows from 5 to 6 digits on 28 April 2027. The count is kept whole where a 16-bit
        // count would overflow (from 2089), so keys stay positive and rising.
        const int count = (date.year() - 2000) * 366 + date.dayOfYear();
        return QStringLiteral("9") + QString::number(count);
    }
    return QString::number(date.year() % 10) + QStringLiteral("%1").arg(date.dayOfYear(), 3, 10, QLatin1Char('0'));
}

QString CDwexKey::RandomDigits(double value, bool after2010)
{
    QString text = QString::number(value, 'G', 7);
    text.remove(QStringLiteral("0.")).remove(QLatin1Char('E')).remove(QLatin1Char('-'));
    const int width = after2010 ? 2 : 3;
    const double number = text.left(width).toDouble();
    return QStringLiteral("%1").arg(static_cast<int>(number), width, 10, QLatin1Char('0'));
}

QString CDwexKey::CreateUniqueKey()
{
    // The clock is read under the shared lock, and the text chosen is later than the last key
    // of this process and of every process sharing the file, so no key text is made twice.
    m_taken->take([this](qint64 lastTaken) {
        const qint64 last = std::max(lastTaken, m_lastText);
        m_current = sys::LocalTime::now();
        while (!IsDwexKeyUnique(last))
            m_current = sys::LocalTime::now();
        const qint64 read = TextMSecs(m_current);
        m_lastText = last != 0 && read <= last ? last + 1 : read;
        return m_lastText;
    });
    m_previous = m_current;

    // Date and time come from the one text time, so a key made at midnight is of one day.
    const QDate today = KeyTime().date();
    m_after2010 = today.year() > 2009;
    const QString randomPart = GetRandomPart();
    return DatePart(today) + GetTimePart() + randomPart;
}

bool CDwexKey::IsDwexKeyUnique(qint64 lastText) const
{
    if (m_previous.isValid() && m_current == m_previous)
        return false;
    const qint64 read = TextMSecs(m_current);
    return lastText == 0 || read > lastText || lastText - read > kClockStepBackMSecs;
}

QString CDwexKey::GetTimePart() const
{
    const QTime time = KeyTime().time();
    return QStringLiteral("%1%2%3%4")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'))
        .arg(time.msec(), 3, 10, QLatin1Char('0'));
}

QString CDwexKey::GetRandomPart()
{
    // Re-seeded from the timer for every key, as the keys always were.
    m_random.seed(static_cast<std::mt19937::result_type>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
    const double value = std::uniform_real_distribution<float>(0.0F, 1.0F)(m_random);
    return RandomDigits(value, m_after2010);
}

QString CDwexKey::GetNewSequentialID()
{
    // Written in memory order, the text sorts in creation order.
    return sys::Guid::toMemoryOrderText(sys::Guid::newSequential());
}

QString CDwexKey::GetNewID()
{
    return withoutBraces(sys::Guid::toText(sys::Guid::newRandom()));
}
