#include "framework/CDwexKey.h"

#include "platform/system/LocalTime.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(FrameworkDwexKey, DatePartAndLengthAcrossTheDates)
{
    const struct {
        const char* name;
        QDate date;
        QString datePart;
        int length;
    } cases[] = {
        {"2 January 2011", QDate(2011, 1, 2), QStringLiteral("94028"), 16},
        {"31 December of a leap year", QDate(2024, 12, 31), QStringLiteral("99150"), 16},
        {"the day after", QDate(2025, 1, 1), QStringLiteral("99151"), 16},
        {"117th day of 2027", QDate(2027, 4, 27), QStringLiteral("99999"), 16},
        {"118th day of 2027", QDate(2027, 4, 28), QStringLiteral("910000"), 17},
        {"before 2010", QDate(2009, 2, 1), QStringLiteral("9032"), 16},
        {"past the 16-bit count", QDate(2089, 12, 31), QStringLiteral("932939"), 17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CDwexKey::DatePart(c.date), c.datePart);
        const sys::ScopedClock clock([&] { return QDateTime(c.date, QTime(14, 5, 9, 123)); });
        CDwexKey key;
        const QString made = key.CreateUniqueKey();
        EXPECT_EQ(made.size(), c.length) << made.toStdString();
        EXPECT_TRUE(made.startsWith(c.datePart + QStringLiteral("140509123"))) << made.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(made).hasMatch());
    }
}

TEST(FrameworkDwexKey, WaitsForTheClockToMoveOn)
{
    // The clock stands still for five readings after the first key, then moves one millisecond.
    int readings = 0;
    const QDateTime start(QDate(2026, 12, 14), QTime(9, 0, 0, 0));
    const sys::ScopedClock clock([&] {
        ++readings;
        return readings < 8 ? start : start.addMSecs(1);
    });
    CDwexKey key;
    const QString first = key.CreateUniqueKey();
    const QString second = key.CreateUniqueKey();
    EXPECT_EQ(first.mid(5, 9), QStringLiteral("090000000"));
    EXPECT_EQ(second.mid(5, 9), QStringLiteral("090000001"));
    EXPECT_GE(readings, 8);
}

TEST(FrameworkDwexKey, RandomDigitsFromTheNumberText)
{
    const struct {
        double value;
        bool after2010;
        const char* digits;
    } cases[] = {
        {0.7055475, true, "70"},   {0.05, true, "05"},    {1.234e-5, true, "01"},
        {0.7055475, false, "705"}, {0.0, true, "00"},     {0.5, false, "005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(CDwexKey::RandomDigits(c.value, c.after2010), QLatin1String(c.digits));
    }
}

TEST(FrameworkDwexKey, SequentialIdForm)
{
    CDwexKey key;
    const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{2}1[0-9A-F]-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    QString previous;
    for (int i = 0; i < 200; ++i) {
        const QString id = key.GetNewSequentialID();
        ASSERT_TRUE(form.match(id).hasMatch()) << id.toStdString();
        EXPECT_LT(previous, id) << "ids sort in the order they were made";
        previous = id;
    }
    const QString random = key.GetNewID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(random)
                    .hasMatch())
        << random.toStdString();
}

}  // namespace
