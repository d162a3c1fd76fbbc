// What a new row's values cost as cell rows hold them, counted in instructions under callgrind:
// rows of eight fixed-length texts, a number and a day, the texts copied into the rows' pages or
// held where their caller keeps them.
#include "bench/Instructions.h"
#include "platform/adodb/rows/CellRows.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Fill reads the flat text list in groups of this size, one group a row, and Columns puts the
// number and the day right after the texts, at kTexts and kTexts + 1.
constexpr int kTexts = 8;

// Ten columns: t0 to t7 as fixed-length Char of defined size 20, then "amount" as Double and "day"
// as DBDate.
std::vector<adodb::ColumnInfo> Columns()
{
    std::vector<adodb::ColumnInfo> columns(kTexts + 2);
    for (int c = 0; c < kTexts; ++c) {
        columns[std::size_t(c)].name = QStringLiteral("t%1").arg(c);
        columns[std::size_t(c)].type = adodb::DataTypeEnum::Char;
        columns[std::size_t(c)].fixedLength = true;
        columns[std::size_t(c)].definedSize = 20;
    }
    columns[kTexts].name = QStringLiteral("amount");
    columns[kTexts].type = adodb::DataTypeEnum::Double;
    columns[kTexts + 1].name = QStringLiteral("day");
    columns[kTexts + 1].type = adodb::DataTypeEnum::DBDate;
    return columns;
}

// Fills a row a line from the lines' texts, set is SetUtf8Text or SetUtf8TextKept.
using TextSetter = void (adodb::CellRows::*)(int, std::string_view, bool);
// Adds texts.size() / kTexts rows. With 60000 lines that is 480000 texts and 60000 rows. Row 10
// gets the number 2.5, and row 20005 gets the day 5.
void Fill(adodb::CellRows& rows, const std::vector<std::string>& texts, TextSetter set)
{
    for (std::size_t line = 0; line < texts.size() / kTexts; ++line) {
        rows.AddRow();
        for (int c = 0; c < kTexts; ++c)
            (rows.*set)(c, texts[line * kTexts + std::size_t(c)], true);
        rows.SetNumber(kTexts, double(line) / 4);
        rows.SetDay(kTexts + 1, std::int64_t(line % 20000));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The parent passes this count to its copy under callgrind as argv[1], so both runs build the
    // same rows.
    const int lines = argc > 1 ? std::atoi(argv[1]) : 60000;
    std::vector<std::string> texts;
    for (int line = 0; line < lines; ++line)
        for (int c = 0; c < kTexts; ++c)
            texts.push_back("value " + std::to_string(line * kTexts + c));
    adodb::CellRows rows(Columns());
    rows.Reserve(std::size_t(lines));
    const std::pair<const char*, TextSetter> steps[] = {
        {"texts copied", &adodb::CellRows::SetUtf8Text},
        {"texts kept by their caller", &adodb::CellRows::SetUtf8TextKept}};
    // Under valgrind, the process is the child started with instrumentation off, so only the
    // CountedStep blocks are counted.
    if (bench::UnderValgrind()) {
        // This uncounted fill runs first so the first counted step does not carry costs that only
        // a first fill meets.
        Fill(rows, texts, &adodb::CellRows::SetUtf8Text);  // the pages taken once
        rows.Clear();
        for (const auto& [name, set] : steps) {
            {
                const bench::CountedStep counted(name);
                Fill(rows, texts, set);
            }
            rows.Clear();
        }
        return 0;
    }
    // Natively, the program runs a stripped copy of itself under callgrind and reads that run's
    // dumps.
    QTemporaryDir folder;
    const QString out = folder.filePath(QStringLiteral("cellrows.callgrind"));
    const QString counted = bench::CopyWithoutDebugInformation(QCoreApplication::applicationFilePath(), folder.path());
    if (counted.isEmpty() || !bench::RunUnderCallgrind(out, true, counted, {QString::number(lines)})) {
        std::fprintf(stderr, "the run under callgrind failed\n");
        return 1;
    }
    const std::map<std::string, double> counts = bench::CountedSteps(out);
    std::printf("%d rows of %d fixed-length texts, a double and a day\n", lines, kTexts);
    for (const auto& [name, set] : steps) {
        const auto found = counts.find(name);
        // For example, a step counted at 36,000,000 instructions over 60000 lines prints 600.0. A
        // step with no dump prints 0.
        const double perRow = found == counts.end() ? 0 : found->second / lines;
        std::printf("%-40s %8.1f instructions a row\n", name, perRow);
    }
    return 0;
}
