#include "platform/adodb/NumberRange.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace adodb {

namespace {
double PowerOfTen(int exponent)
{
    // The store compares with the literal 1e<digits>: these are those doubles exactly.
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9, 1e10,
                                        1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};
    if (exponent >= 0 && exponent < int(std::size(powers)))
        return powers[exponent];
    return std::pow(10.0, exponent);
}
}  // namespace

NumberRange::NumberRange(int wholeDigits, int decimals)
    : m_wholeDigits(wholeDigits), m_decimals(decimals), m_scale(PowerOfTen(decimals)),
      m_bound(wholeDigits < 0 ? 1 : PowerOfTen(wholeDigits))
{
}

NumberRange NumberRange::OfDigits(int digits, int decimals)
{
    return NumberRange(std::max(digits - decimals, 0), std::max(decimals, 0));
}

NumberRange NumberRange::OfWidth(int width, int decimals)
{
    return NumberRange(std::max(decimals > 0 ? width - decimals - 1 : width, 0), std::max(decimals, 0));
}

NumberRange NumberRange::Of(const ColumnInfo& column)
{
    if (column.precision <= 0)
        return NumberRange(-1, std::max(column.numericScale, 0));
    return column.widthCountsPoint ? OfWidth(column.precision, column.numericScale)
                                   : OfDigits(column.precision, column.numericScale);
}

QString NumberRange::LargestText() const
{
    QString text = m_wholeDigits > 0 ? QString(m_wholeDigits, u'9') : QStringLiteral("0");
    if (m_decimals > 0)
        text += u'.' + QString(m_decimals, u'9');
    return text;
}

}  // namespace adodb
