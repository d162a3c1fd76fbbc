#pragma once

#include "platform/adodb/AdoEnums.h"
#include "platform/adodb/ColumnInfo.h"
#include "platform/adodb/Provider.h"

#include <QString>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace adodb {

class RowStore;

// Writes the pending rows of a client-side set to its base table in one transaction: deletes,
// then changes, then inserts, with statements prepared once per shape and bound values. Rows
// are located by the primary key when the set holds all its columns, else by all original
// values, as "Update Criteria" asks. A row that is not found fails the whole batch.
class BatchWriter {
public:
    BatchWriter(ProviderSession& session, const std::vector<ColumnInfo>& columns, UpdateCriteriaEnum criteria,
                const QString& uniqueTable);

    // Raises with everything rolled back when any row fails.
    void Write(const RowStore& rows);

private:
    using Cells = std::vector<StoredCell>;

    void Delete(const Cells& original);
    void Change(const Cells& values, const Cells& original);
    void Insert(const Cells& values);
    // Marks the columns that locate a row and adds their original values to the parameters.
    void Locate(const Cells& original, const std::vector<bool>* changed, std::string& shape);
    std::int64_t Run(const std::string& shape);

    ProviderSession& m_session;
    const std::vector<ColumnInfo>& m_columns;
    UpdateCriteriaEnum m_criteria;
    QString m_table;
    std::vector<int> m_writable;  // columns of the base table
    std::vector<int> m_keys;      // the primary key, when the set holds all of it
    std::vector<QString> m_quoted;
    Cells m_parameters;
    std::vector<bool> m_changed;  // reused for every row
    std::string m_shape;  // reused for every row
    std::string m_lastShape;
    ProviderStatement* m_lastStatement = nullptr;
    std::vector<DataTypeEnum> m_types;
    std::unordered_map<std::string, std::unique_ptr<ProviderStatement>> m_statements;
};

}  // namespace adodb
