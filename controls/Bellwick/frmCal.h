#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace bellwick {

// The drop-down calendar of the calendar picker. One shared instance serves every picker; its
// starting and new values outlive the window, which is loaded when shown and unloaded when it
// closes. Use: SetOriginalValue, Show, then NewValue.
class frmCal {
public:
    static frmCal& shared();

    // The starting value, kept in "mm/dd/yy" form.
    QString OriginalValue() const { return m_original; }
    void SetOriginalValue(const QString& value);
    // The chosen date as "mm/dd/yy"; the starting value when nothing else was chosen.
    QString NewValue() const;
    void SetNewValue(const QString& value);

    // Shows the window modally until OK (Enter, a double-click on a date) or Cancel (Esc, the
    // close box) ends it.
    void Show();

    static QDate earliestDate() { return {1753, 1, 1}; }
    static QDate latestDate() { return {9999, 12, 31}; }

private:
    QString m_original;
    QString m_new;
    // The date the starting text stood for, with its full year: the calendar opens on it
    // rather than on what the two-digit "mm/dd/yy" form reads back as.
    std::optional<QDate> m_originalDate;
};

}  // namespace bellwick
