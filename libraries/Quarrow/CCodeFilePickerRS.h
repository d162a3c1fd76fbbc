#pragma once

#include "libraries/Quarrow/CArray.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/component/ClassRegistry.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QTreeWidgetItem;

namespace quarrow {

class frmMain;

// The code file lookup object: keeps one table per code type, copied from record sets a host
// hands over, shows the "Code Files" dialog over one of them and answers look-ups without it.
// Every failure it handles itself is shown in a message box titled with its class name.
class CCodeFilePickerRS : public com::ComObject {
public:
    static inline const QString ProgId = QStringLiteral("CodeFilePickerDLL.CCodeFilePickerRS");
    static inline const QString ClassId = QStringLiteral("{9177C6F8-2F20-4E10-8AAC-0A3D8BF9371C}");
    static inline const QString ClassName = QStringLiteral("CCodeFilePickerRS");

    CCodeFilePickerRS();
    ~CCodeFilePickerRS() override;
    CCodeFilePickerRS(const CCodeFilePickerRS&) = delete;
    CCodeFilePickerRS& operator=(const CCodeFilePickerRS&) = delete;

    // Lets the user pick a row of the cached table of vCodeType. True when the user closed the
    // dialog with OK; Cancel, vsRetCode and vsRetDesc carry the outcome.
    bool GetCodeFile(const QString& vCodeType, const QString& vKeyFld, const QString& vDisplayFlds, QString& vsRetCode,
                     QString& vsRetDesc, bool& Cancel, const QString& sTitle,
                     const std::optional<QString>& vaJoinFields = std::nullopt);
    // Caches a copy of vRS (from its current record to its end) as the table of vCodeType,
    // replacing the type's earlier table. A copy that fails keeps the earlier table (or caches
    // an empty one) and reports False.
    bool AddRS(adodb::RecordsetPtr& vRS, const QString& vCodeType, const QString& vDisplayFlds);
    void FillList();
    void FillListName(const QString& sJoinFlds);
    QString GetInitVal(const QString& sCodeType, const QString& sCode, const QString& sFieldSearchIn,
                       const QString& sFldRet) const;
    // The cached table itself (shared with the cache), or nullptr; bCodeExist is set only when found.
    std::shared_ptr<CArray> CodeTypeExist(const QString& sCodeType, bool* bCodeExist = nullptr) const;
    void Remove(const QString& sCodeType);

    const QString& FieldSeparator() const { return m_fieldSeparator; }
    void SetFieldSeparator(const QString& value) { m_fieldSeparator = value; }
    const QString& SelectedKeyFieldValue() const { return m_selection.key; }
    const QString& SelectedCodeFieldValue() const { return m_selection.code; }
    const QString& SelectedDescFieldValue() const { return m_selection.description; }

private:
    struct Selection {
        QString key;
        QString code;
        QString description;
    };

    static std::shared_ptr<CArray> RecordsetToArray(adodb::Recordset& rs, const QString& displayFields);
    static QString cacheKey(const QString& codeType) { return codeType.trimmed().toUpper(); }
    void notFound(const QString& codeType) const;
    void showError(const com::ComError& error) const;
    // Steps shared by both fills: aliases of the current table, captions, column width, no items.
    QStringList prepareList();
    void addItems(const QList<QTreeWidgetItem*>& items);
    void pickSelectedItem();

    void mFCode_OnOK();
    void mFCode_OnCancel();
    void mFCode_OnResize();
    void lvCode_ColumnClick(int column);

    QHash<QString, std::shared_ptr<CArray>> m_cache;
    std::shared_ptr<CArray> m_current;
    QString m_returnedCode;
    QString m_returnedDesc;
    QStringList m_captions;
    bool m_cancel = false;
    QString m_fieldSeparator = QStringLiteral(", ");
    Selection m_selection;
    QString m_keyColumn;
    std::unique_ptr<frmMain> m_dialog;
    bool m_sorted = false;
    int m_sortColumn = 0;
    bool m_sortDescending = false;
};

}  // namespace quarrow
