/*
 * Stores a one- or two-dimensional text array as one flat vector, with each dimension's bounds
 * kept beside it. Every read and write goes through offset. offset checks the number of indexes
 * against the number of dimensions and each index against its bounds before mapping it. A
 * never-sized array therefore refuses every access with SubscriptOutOfRange.
 */
#include "dataaccess/common/StringArray.h"

#include "dataaccess/common/RuntimeErrors.h"

namespace dwexado {

StringArray::StringArray(int lower, int upper)
    : m_bounds{{lower, upper}}
{
    // count() is 0 when upper < lower, so bounds (1, 0) give a dimension with no elements.
    m_items.resize(static_cast<std::size_t>(m_bounds[0].count()));
}

StringArray::StringArray(int lower1, int upper1, int lower2, int upper2)
    : m_bounds{{lower1, upper1}, {lower2, upper2}}
{
    // Laid out row by row: bounds (1,2, 0,2) give 2 × 3 = 6 slots.
    m_items.resize(static_cast<std::size_t>(m_bounds[0].count()) * static_cast<std::size_t>(m_bounds[1].count()));
}

StringArray StringArray::fromList(const QStringList& items)
{
    // An empty list gives bounds (0, -1): no elements but still one dimension, so lowerBound is 0
    // and upperBound is -1.
    StringArray array(0, static_cast<int>(items.size()) - 1);
    for (int i = 0; i < items.size(); ++i)
        array.set(i, items.at(i));
    return array;
}

const StringArray::Bounds& StringArray::bounds(int dimension) const
{
    if (dimension < 1 || dimension > dimensions())
        throw runtimeError(com::errors::SubscriptOutOfRange);
    // Dimensions count from 1, so dimension 1 reads entry 0.
    return m_bounds[static_cast<std::size_t>(dimension - 1)];
}

int StringArray::lowerBound(int dimension) const
{
    return bounds(dimension).lower;
}

int StringArray::upperBound(int dimension) const
{
    return bounds(dimension).upper;
}

std::size_t StringArray::offset(int i) const
{
    if (dimensions() != 1 || i < m_bounds[0].lower || i > m_bounds[0].upper)
        throw runtimeError(com::errors::SubscriptOutOfRange);
    return static_cast<std::size_t>(i - m_bounds[0].lower);
}

std::size_t StringArray::offset(int i, int j) const
{
    if (dimensions() != 2 || i < m_bounds[0].lower || i > m_bounds[0].upper || j < m_bounds[1].lower
        || j > m_bounds[1].upper)
        throw runtimeError(com::errors::SubscriptOutOfRange);
    // With bounds (1,2, 0,2), index (2,1) maps to (2-1)*3 + (1-0) = 4.
    return static_cast<std::size_t>(i - m_bounds[0].lower) * static_cast<std::size_t>(m_bounds[1].count())
        + static_cast<std::size_t>(j - m_bounds[1].lower);
}

const QString& StringArray::at(int i) const
{
    return m_items[offset(i)];
}

const QString& StringArray::at(int i, int j) const
{
    return m_items[offset(i, j)];
}

void StringArray::set(int i, const QString& value)
{
    m_items[offset(i)] = value;
}

void StringArray::set(int i, int j, const QString& value)
{
    m_items[offset(i, j)] = value;
}

}  // namespace dwexado
