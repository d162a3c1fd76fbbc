#pragma once

#include "framework/values/ErrorTrapHook.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/system/Variant.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace framework::testing {

// A client-side set of fixed-width text columns opened without a connection, holding the given
// rows (a Null value stays Null) and standing at its first row.
adodb::RecordsetPtr FabricatedSet(const QStringList& columns, int width,
                                  std::initializer_list<std::vector<sys::Variant>> rows);

// The lines of a combo box, in order.
QStringList Lines(const QComboBox& cbo);

// The id a combo handler gives for every line of its combo box, selecting each line in turn.
template <typename Handler>
QStringList SelectedIds(QComboBox& cbo, Handler& handler)
{
    QStringList ids;
    for (int line = 0; line < cbo.count(); ++line) {
        cbo.setCurrentIndex(line);
        ids << handler.GetSelectedCodeId();
    }
    return ids;
}

// A failure the error trap saw.
struct Trapped {
    std::int32_t number = 0;
    QString procedure;
    QString className;
    QString description;
};

// Records every failure handed to the trap while it lives; never asks for a retry.
class TrapRecorder {
public:
    TrapRecorder();
    const std::vector<Trapped>& failures() const { return m_failures; }

private:
    std::vector<Trapped> m_failures;
    ScopedErrorTrapHook m_hook;
};

}  // namespace framework::testing
