#include "framework/values/CDwexKey.h"

#include "platform/system/Guid.h"
#include "platform/system/LocalTime.h"
#include "platform/system/SharedMillisecond.h"

#include <chrono>

namespace {

// How far back the clock may step, against the last key any process made, before a key is
// made at once rather than after waiting for the clock to pass that key again.
constexpr qint64 kClockStepBackMSecs = 2000;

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
    // The clock is read under the shared lock, so the millisecond chosen is one no other
    // process has taken or can take before this one is written.
    m_taken->take([this](qint64 lastTaken) {
        m_current = sys::LocalTime::now();
        while (!IsDwexKeyUnique(lastTaken))
            m_current = sys::LocalTime::now();
        return m_current.toMSecsSinceEpoch();
    });
    m_previous = m_current;

    // Date and time come from the one reading, so a key made at midnight is of one day.
    const QDate today = m_previous.date();
    m_after2010 = today.year() > 2009;
    const QString randomPart = GetRandomPart();
    return DatePart(today) + GetTimePart() + randomPart;
}

bool CDwexKey::IsDwexKeyUnique(qint64 lastTaken) const
{
    if (m_previous.isValid() && m_current == m_previous)
        return false;
    const qint64 now = m_current.toMSecsSinceEpoch();
    // A clock stepped back further than this would stop key making for as long: it goes on.
    return lastTaken == 0 || now > lastTaken || lastTaken - now > kClockStepBackMSecs;
}

QString CDwexKey::GetTimePart() const
{
    const QTime time = m_previous.time();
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
