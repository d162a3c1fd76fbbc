#pragma once

#include "dataaccess/IcDataAccess.h"
#include "framework/values/ImportStatus.h"

#include <QString>
#include <cstdint>

namespace engine {

// One row per field of a logged line in the field-level table ifield: the field's number,
// name, title and value, a result and a message. The caller gives the updatable set the rows go
// into and opens and writes it; the record only adds rows and sets their values. Members report
// failures to the error trap and then give false.
class CIField {
public:
    // True when made; then whether the last status given to AddResult was 0.
    bool IsSuccess() const { return m_isSuccess; }
    void SetFieldDataRS(dwexado::RecordsetPtr value) { m_fields = std::move(value); }
    // The logged line the fields added from now on belong to.
    void SetLineID(const QString& value) { m_lineId = value; }

    // Adds a field row numbered intFieldNumber + 1; false before a line id is set.
    bool AddField(const QString& strFieldValue, const QString& strFieldTitle, const QString& strFieldName,
                  std::int16_t intFieldNumber);
    // Replaces the notes of the field added last.
    void AddMessage(const QString& strMessage);
    // The status code of the status, on the field added last.
    void AddResult(framework::ImportStatus peImportStatus);

private:
    dwexado::RecordsetPtr m_fields;
    QString m_lineId;
    bool m_isSuccess = true;
};

}  // namespace engine
