// Prints how long the field checks, formatting and conversion take per imported field: the
// import runs them once for every field of every line.
#include "bench/BenchReport.h"
#include "bench/Measure.h"
#include "framework/values/basApplication.h"
#include "framework/values/clsDateHandler.h"
#include "platform/adodb/foxpro/SqliteConfiguration.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace app = framework::basApplication;
using bench::report;
using Type = adodb::DataTypeEnum;

namespace {

// One field as the import meets it: its text, the format and data type names the helpers check it
// against, and the column type that ConvertImportedFieldValue turns it into.
struct Sample {
    QString value;
    QString format;
    QString dataType;
    Type column;
};

}  // namespace

int main(int argc, char** argv)
{
    if (!adodb::foxpro::ConfigureSqliteAtStart(argv[0]))
        return 1;
    QCoreApplication application(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    // Seven kinds of field, from text cases and a phone number to dates, a decimal and a logical;
    // the loops take them in turn by i % n, so each kind runs about count / 7 times.
    const std::vector<Sample> samples = {
        {QStringLiteral("Smith"), QStringLiteral("UCASE"), QStringLiteral("CHAR"), Type::Char},
        {QStringLiteral("o'brien mary"), QStringLiteral("PCASE"), QStringLiteral("CHAR"), Type::Char},
        {QStringLiteral("(555) 123-4567"), QStringLiteral("EXTPHONE"), QStringLiteral("CHAR"), Type::Char},
        {QStringLiteral("1022003"), QStringLiteral("MMDDYYYY"), QStringLiteral("SMALLDATETIME"), Type::DBDate},
        {QStringLiteral("123199"), QStringLiteral("MMDDYY"), QStringLiteral("SMALLDATETIME"), Type::DBDate},
        {QStringLiteral("1234.50"), QStringLiteral("9.99"), QStringLiteral("DECIMAL"), Type::Numeric},
        {QStringLiteral("Y"), QString(), QStringLiteral("BIT"), Type::Boolean},
    };
    const int n = static_cast<int>(samples.size());

    bench::PrintLoad("at the start");
    std::printf("Field-value helpers, %d samples of %d kinds\n", count, n);
    report("IsFieldValueValid", count, [&](int i) {
        const Sample& s = samples[static_cast<std::size_t>(i % n)];
        // A fresh copy for each call, so whatever a helper does to its argument leaves the sample
        // as the next calls find it.
        QString value = s.value;
        app::IsFieldValueValid(value, s.format, s.dataType, 30);
    });
    report("GetFormatedFieldValue", count, [&](int i) {
        const Sample& s = samples[static_cast<std::size_t>(i % n)];
        QString value = s.value;
        app::GetFormatedFieldValue(value, s.format, s.dataType, 30);
    });
    report("ConvertImportedFieldValue", count, [&](int i) {
        const Sample& s = samples[static_cast<std::size_t>(i % n)];
        QString value = s.value;
        // The conversion is given the formatted value, so this figure includes the cost of
        // formatting too.
        const QString formatted = app::GetFormatedFieldValue(value, s.format, s.dataType, 30);
        app::ConvertImportedFieldValue(s.column, formatted, s.format, QString(), QString(), 30);
    });
    const framework::clsDateHandler dates;
    // Every call checks the same text, so no time goes into making values.
    report("ValidDateCheck", count, [&](int) { dates.ValidDateCheck(QStringLiteral("01/02/2003")); });
    report("ReturnFieldValue (date)", count,
           [&](int) { app::ReturnFieldValue(Type::DBDate, sys::Variant(QDate(2003, 1, 2))); });
    bench::PrintLoad("at the end");
    return 0;
}
