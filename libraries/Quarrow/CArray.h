#pragma once

#include "platform/component/ClassRegistry.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace quarrow {

// A two-dimensional table of strings addressed by (column, row); columns answer to their
// number or to an alias. Rows 0 .. ArRows() - 1 hold data; the row at the bound stays empty.
class CArray : public com::ComObject {
public:
    static inline const QString ProgId = QStringLiteral("CodeFilePickerDLL.CArray");
    static inline const QString ClassId = QStringLiteral("{4A8F8B96-4278-496E-80E2-0308009CD6C2}");

    CArray();

    // Names separated by ","; raises 9 when there are more names than columns.
    void SetAlias(const QString& vstrAlias);
    bool ArRedim(std::int16_t viCols, std::int32_t vlRows);
    bool ArRedimPreserve(std::int32_t vlRows);
    // The cell's text; a column or row that does not exist is shown to the user and reads "".
    QString AtIndex(const QString& vsAtCol, std::int32_t vlAtRow) const;
    bool ArAddItem(std::int16_t viAtCol, std::int32_t vlAtRow, const QString& vsText);
    std::int16_t ArCols() const { return m_colBound; }
    std::int32_t ArRows() const { return m_rowBound; }
    // The return column's text of the first row whose search column matches without regard
    // to case and surrounding blanks; vlIndex gets that row, or -1.
    QString ArFind(const QString& vsAtCol, const QString& vsTextToFind, const QString& vsRetCol,
                   std::int32_t& vlIndex) const;
    QStringList GetFieldArray(const QString& vsFldIndex) const;

    const QString& Tag() const { return m_tag; }
    void SetTag(const QString& value) { m_tag = value; }
    QString AliasFldsStr() const { return m_aliases.join(QLatin1Char(',')); }

private:
    int ColIndex(const QString& column) const;
    int AliasIndex(const QString& alias) const;
    std::int32_t FindRow(int column, const QString& text) const;
    bool HasCell(int column, std::int32_t row) const;
    const QString& Cell(int column, std::int32_t row) const;
    void ShowError(const com::ComError& error, const QString& procedure) const;

    // Column-major: each column holds rows 0 .. row bound, so a row resize keeps every cell.
    std::vector<std::vector<QString>> m_cells;
    std::int16_t m_colBound = 1;
    std::int32_t m_rowBound = 0;
    QStringList m_aliases;
    QString m_tag;
};

}  // namespace quarrow
