/*
 * Loads every code row of the link database once, at construction, as four texts per row, into a
 * vector with a hash index from code id to row position. GetCodeValue trims the id, finds the row
 * through the index and returns the column named, trimmed unless asked not to. Both bodies run
 * inside the error trap, with false or an empty text as the result to fall back on.
 */
#include "engine/codes/CCodeHelper.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/types/AdoErrors.h"
#include "platform/adodb/recordset/Recordset.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CCodeHelper");

// The columns of the code query, in the order a code row keeps them.
const std::array<QString, 4> kColumns = {QStringLiteral("ctype"), QStringLiteral("code"), QStringLiteral("cdesc"),
                                         QStringLiteral("code_id")};
// Position of code_id in kColumns and in each CodeRow; the index keys on this column.
constexpr std::size_t kCodeIdColumn = 3;

}  // namespace

const QString CCodeHelper::CodeSql = QStringLiteral(
    "SELECT Types.ctype, Codes.code, Codes.cdesc, Codes.code_id "
    "FROM types "
    "INNER JOIN codes "
    "ON Types.type_id = Codes.type_id "
    "ORDER BY Types.ctype");

const QString CCodeHelper::NoSetupMessage = QStringLiteral("MORVIK Solvan import setup data was not found.");

CCodeHelper::CCodeHelper()
{
    m_hasSetupCode = GetCodeData();
    // Only a read that kept at least one row clears the message; a failed or empty read leaves
    // NoSetupMessage.
    m_errorMessage = m_hasSetupCode ? QString() : NoSetupMessage;
}

bool CCodeHelper::GetCodeData()
{
    return framework::runTrapped(QStringLiteral("GetCodeData"), kClassName, false, [&] {
        using mdlMainFunc::DataLocation;
        const dwexado::RecordsetPtr codes =
            gobjDataAccess->CustomSqlRs(mdlMainFunc::GetDL(DataLocation::LinkDatabase),
                                        mdlMainFunc::GetIC(DataLocation::LinkDatabase), CodeSql, true);
        std::vector<CodeRow> rows;
        // A set is empty only when it is at both BOF and EOF; then no field is looked up and rows
        // stays empty.
        if (!codes->IsBOF() || !codes->IsEOF()) {
            // Each column's field is found by its name once: it reads the row the set stands on.
            std::array<adodb::Field*, ColumnCount> fields{};
            for (std::size_t column = 0; column < ColumnCount; ++column)
                fields[column] = &codes->Fields()[kColumns[column]];
            // MoveFirst starts the read from the first row wherever the set stood.
            for (codes->MoveFirst(); !codes->IsEOF(); codes->MoveNext()) {
                CodeRow row;
                for (std::size_t column = 0; column < ColumnCount; ++column)
                    row[column] = framework::basApplication::ReturnFieldValue(*fields[column]).toString();
                rows.push_back(std::move(row));
            }
        }
        // A read that fails half-way keeps nothing, so the helper never works on part of the codes.
        m_rows = std::move(rows);
        // The index is built from m_rows after the move, so every position it stores points into
        // the kept rows.
        for (std::size_t i = 0; i < m_rows.size(); ++i)
            m_byId.Add(m_rows[i][kCodeIdColumn], i);
        return !m_rows.empty();
    });
}

QString CCodeHelper::GetCodeValue(const QString& strCodeId, const QString& strReturnFieldName,
                                  bool blnTrimValue) const
{
    return framework::runTrapped(QStringLiteral("GetCodeValue"), kClassName, QString(), [&]() -> QString {
        const QStringView id = QStringView(strCodeId).trimmed();
        if (!m_hasSetupCode || id.isEmpty())
            return {};
        const std::size_t* row = m_byId.Find(id);
        if (!row)
            return {};
        for (std::size_t column = 0; column < ColumnCount; ++column) {
            // The name matches in any letter case: "CDESC" picks column 2, the description.
            if (kColumns[column].compare(strReturnFieldName, Qt::CaseInsensitive) == 0) {
                const QString& value = m_rows[*row][column];
                return blnTrimValue ? value.trimmed() : value;
            }
        }
        // A name that matches no column raises here instead of returning, and the trap around the
        // body takes it.
        adodb::RaiseItemNotFound(strReturnFieldName);
    });
}

}  // namespace engine
