#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace dwexado {

// An array of texts as the platform's arrays are: one or two dimensions, each with its own lower
// and upper bound (an upper bound below the lower one gives a dimension without elements), or
// never sized at all. Reading outside the bounds, or with the wrong number of indexes, raises
// error 9 "Subscript out of range".
class StringArray {
public:
    StringArray() = default;  // never sized
    StringArray(int lower, int upper);
    StringArray(int lower1, int upper1, int lower2, int upper2);

    // A zero-based one-dimensional array of the given texts.
    static StringArray fromList(const QStringList& items);

    int dimensions() const { return static_cast<int>(m_bounds.size()); }
    // dimension counts from 1, as the platform's LBound and UBound do.
    int lowerBound(int dimension = 1) const;
    int upperBound(int dimension = 1) const;

    const QString& at(int i) const;
    const QString& at(int i, int j) const;
    void set(int i, const QString& value);
    void set(int i, int j, const QString& value);

private:
    struct Bounds {
        int lower;
        int upper;
        int count() const { return upper >= lower ? upper - lower + 1 : 0; }
    };
    std::size_t offset(int i) const;
    std::size_t offset(int i, int j) const;
    const Bounds& bounds(int dimension) const;

    std::vector<Bounds> m_bounds;
    std::vector<QString> m_items;
};

}  // namespace dwexado
