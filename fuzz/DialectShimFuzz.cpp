// The FoxPro dialect shim and the FoxPro functions it registers in SQLite. Any text translates
// or is refused with the layer's error (a column the store cannot keep as a FoxPro column); the
// texts inside quotes come out as they went in, in the same order (the shim may add
// constraints of its own, never change a caller's literal); and the functions take any text
// and width a caller's SQL could give them. The input's first byte gives the width, the rest
// is the SQL text and the functions' argument.
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzSqlite.h"
#include "platform/adodb/foxpro/DialectShim.h"
#include "platform/adodb/foxpro/FoxProFunctions.h"
#include "platform/adodb/foxpro/SqliteHandles.h"
#include "platform/component/ComError.h"

#include <QStringList>
#include <optional>
#include <sqlite3.h>

namespace {

// The '...' literals of a SQL text as SQLite reads them, outside comments and quoted names;
// nothing for a text with a quote that is never closed.
std::optional<QStringList> Literals(const QString& sql)
{
    QStringList literals;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            if (j >= n)
                return std::nullopt;  // a quote never closed: SQLite refuses the text anyway
            if (c == u'\'')
                literals << sql.mid(i, j + 1 - i);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return literals;
}

bool IsSubsequence(const QStringList& part, const QStringList& whole)
{
    qsizetype at = 0;
    for (const QString& item : part) {
        while (at < whole.size() && whole[at] != item)
            ++at;
        if (at == whole.size())
            return false;
        ++at;
    }
    return true;
}

sqlite3* Database()
{
    static const adodb::foxpro::DatabaseHandle db = [] {
        sqlite3* opened = nullptr;
        adodb::foxpro::DatabaseHandle handle(sqlite3_open(":memory:", &opened) == SQLITE_OK ? opened : nullptr);
        fuzz::Require(handle && adodb::foxpro::RegisterFoxProFunctions(handle.get()) == SQLITE_OK,
                      "no database with the functions");
        return handle;
    }();
    return db.get();
}

void CallFunctions(const QByteArray& argument, int width)
{
    // LEFT and RIGHT are join words to SQLite's parser: called by name they must be quoted.
    static const char* const kCalls =
        "SELECT VAL(?1), CTOD(?1), CTOT(?1), DTOS(?1), DTOC(?1), DTOC(?1, 1), ALLTRIM(?1), TRIM(?1), RTRIM(?1), "
        "LTRIM(?1), \"LEFT\"(?1, ?2), \"RIGHT\"(?1, ?2), EMPTY(?1), NVL(?1, 'x'), IIF(?1, 1, 2), INLIST(?1, 'a', ?1), "
        "YEAR(?1), MONTH(?1), DAY(?1), PADL(?1, ?2), PADR(?1, ?2, ?1), SPACE(?2), DTOS(CTOD(?1)), VAL(?2)";
    sqlite3_stmt* prepared = nullptr;
    fuzz::Require(sqlite3_prepare_v2(Database(), kCalls, -1, &prepared, nullptr) == SQLITE_OK,
                  "the calls do not prepare", QString::fromUtf8(sqlite3_errmsg(Database())));
    const adodb::foxpro::StatementHandle statement(prepared);
    sqlite3_bind_text(prepared, 1, argument.constData(), static_cast<int>(argument.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(prepared, 2, width);
    sqlite3_step(prepared);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ConfigureSqliteFirst();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Widths from -28 to 227: negative and zero widths included, never one to exhaust memory.
    const int width = static_cast<int>(data[0]) - 28;
    const QString sql = fuzz::Text(data + 1, size - 1);
    try {
        const QString translated = adodb::foxpro::DialectShim::Translate(sql);
        const std::optional<QStringList> before = Literals(sql);
        const std::optional<QStringList> after = Literals(translated);
        fuzz::Require(!before || (after && IsSubsequence(*before, *after)),
                      "a quoted text changed on its way through the shim", sql + QStringLiteral("\n=>\n") + translated);
    } catch (const com::ComError&) {
        // A column the store could not keep as a FoxPro column refuses the whole text.
    }
    CallFunctions(sql.toUtf8(), width);
    return 0;
}
