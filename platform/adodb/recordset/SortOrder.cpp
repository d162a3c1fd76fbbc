/*
 * Reads a sort text into column keys and sorts row indices by them. Parse takes each
 * comma-separated item as a field name with an optional direction and raises InvalidArgument on a
 * missing name, an unclosed bracket, an unknown direction or an unknown field. SortIndices first
 * works out every key of every listed row: texts as case-folded UTF-8 in one shared buffer, other
 * values as doubles. A stable sort then compares the keys in turn; the first one that differs
 * decides, reversed for a descending key.
 */
#include "platform/adodb/recordset/SortOrder.h"

#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/values/ValueRules.h"

#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string>
#include <limits>

namespace adodb {

namespace {
// Appends the text without trailing blanks, case-folded, as UTF-8; plain ASCII the fast way.
void AppendFolded(const QString& text, std::string& out)
{
    const QStringView trimmed = ValueRules::RightTrimmed(text);
    for (const QChar c : trimmed) {
        // A single character above ASCII sends the whole text through Qt case folding; otherwise
        // the loop below only lowers A to Z, so "Zed " gives "zed".
        if (c.unicode() >= 0x80) {
            out += trimmed.toString().toCaseFolded().toUtf8().toStdString();
            return;
        }
    }
    for (const QChar c : trimmed) {
        const char ascii = char(c.unicode());
        out += (ascii >= 'A' && ascii <= 'Z') ? char(ascii + 32) : ascii;
    }
}
}  // namespace

SortOrder SortOrder::Parse(const QString& text, const std::vector<ColumnInfo>& columns)
{
    SortOrder order;
    order.m_columns = columns;
    // A blank text gives an order with no keys, which SortIndices leaves untouched.
    if (text.trimmed().isEmpty())
        return order;
    auto bad = [&text](const QString& reason) {
        RaiseError(errors::InvalidArgument, QStringLiteral("The sort \"%1\" cannot be read: %2.").arg(text, reason));
    };
    // Every comma splits, so "a,,b" raises for a missing field name.
    for (const QString& part : text.split(u',')) {
        QString item = part.trimmed();
        if (item.isEmpty())
            bad(QStringLiteral("a field name is missing"));
        Key key;
        QString name;
        // A bracketed name may hold blanks: "[Last Name] desc" gives the name "Last Name" and the
        // rest "desc".
        if (item.startsWith(u'[')) {
            const qsizetype close = item.indexOf(u']');
            if (close < 0)
                bad(QStringLiteral("a [field name] is not closed"));
            name = item.mid(1, close - 1);
            item = item.mid(close + 1).trimmed();
        } else {
            // The first word is the name, and the remaining words must form a direction, so "Name
            // up" raises.
            const QStringList words = item.split(u' ', Qt::SkipEmptyParts);
            name = words[0];
            item = words.mid(1).join(u' ');
        }
        const QString direction = item.trimmed().toUpper();
        // The direction is upper-cased first, so "desc" is accepted; no direction means ascending.
        if (direction == "DESC")
            key.descending = true;
        else if (!direction.isEmpty() && direction != "ASC")
            bad(QStringLiteral("'%1' is no direction").arg(item));
        key.column = ColumnIndexOf(columns, name);
        if (key.column < 0)
            bad(QStringLiteral("the set has no field named '%1'").arg(name));
        order.m_keys.push_back(key);
    }
    return order;
}

void SortOrder::SortIndices(std::vector<std::uint32_t>& order, const RowStore& rows) const
{
    if (m_keys.empty())
        return;
    // Keys are worked out once per row, so the comparisons stay cheap on large sets: texts as
    // case-folded UTF-8 bytes in one buffer (no trailing blanks), everything else as numbers.
    struct KeyValues {
        bool text = false;
        std::string bytes;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;  // offset, length per row
        std::vector<double> numbers;                                   // Null sorts first
    };
    std::vector<KeyValues> keys(m_keys.size());
    for (std::size_t k = 0; k < m_keys.size(); ++k) {
        const ColumnInfo& column = m_columns[static_cast<std::size_t>(m_keys[k].column)];
        const auto category = ValueRules::CategoryOf(column.type);
        KeyValues& values = keys[k];
        values.text = category == ValueRules::Category::Text || category == ValueRules::Category::Other;
        // Both vectors are indexed by row index, not by position in order, so every index in order
        // must be below rows.Count().
        if (values.text)
            values.spans.resize(rows.Count());
        else
            values.numbers.resize(rows.Count());
        for (const std::uint32_t index : order) {
            const sys::Variant v = rows.Value(index, m_keys[k].column);
            if (values.text) {
                const std::size_t start = values.bytes.size();
                if (!v.isMissing())
                    AppendFolded(v.toString(), values.bytes);
                // A missing value, or a text of blanks only, gets a zero-length span, which sorts
                // before any other text.
                values.spans[index] = {std::uint32_t(start), std::uint32_t(values.bytes.size() - start)};
            } else if (v.isMissing()) {
                // Minus infinity puts a missing value before every number when ascending.
                values.numbers[index] = -std::numeric_limits<double>::infinity();
            } else if (v.kind() == sys::Variant::Kind::Date) {
                values.numbers[index] = double(v.toDateTime().toMSecsSinceEpoch());
            } else if (v.kind() == sys::Variant::Kind::Boolean) {
                values.numbers[index] = v.toBool() ? 1.0 : 0.0;
            } else {
                values.numbers[index] = v.toDouble();
            }
        }
    }
    // Being stable, rows whose keys are all equal keep the order they came in.
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        for (std::size_t k = 0; k < m_keys.size(); ++k) {
            const KeyValues& values = keys[k];
            int c;
            if (values.text) {
                const auto [offsetA, lengthA] = values.spans[a];
                const auto [offsetB, lengthB] = values.spans[b];
                // The common prefix decides first, then the shorter text comes first: "ab" before
                // "abc".
                c = std::memcmp(values.bytes.data() + offsetA, values.bytes.data() + offsetB, std::min(lengthA, lengthB));
                if (c == 0)
                    c = lengthA < lengthB ? -1 : lengthA > lengthB ? 1 : 0;
            } else {
                const double x = values.numbers[a], y = values.numbers[b];
                c = x < y ? -1 : x > y ? 1 : 0;
            }
            if (c != 0)
                return m_keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace adodb
