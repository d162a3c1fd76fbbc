#pragma once

#include "definitions/FileDefinitionSteps.h"
#include "framework/combos/CComboArrayHandler.h"
#include "framework/combos/CCustomComboArrayHandler.h"
#include "framework/values/CEnvironment.h"
#include "framework/editors/EditorController.h"
#include "framework/editors/EditorForm.h"
#include "framework/values/Globals.h"
#include "framework/controls/TextFit.h"
#include "framework/editors/clsAllForms.h"
#include "platform/adodb/recordset/Fields.h"
#include "platform/adodb/recordset/Recordset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMetaObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace definitions {

// What one file definition editor is: its class name, the word that names its files in captions
// and proposals ("Import", "Export"), its direction code id, the folder its flat files are
// proposed in, and its automatic-processing box.
struct FileDefinitionKind {
    QString className;
    QString word;
    const char* directionCodeId;
    const QString& (CEnvironment::*folder)() const;
};

// The controller of a file definition editor of either direction, over its form's generated
// controls: the staging table, description, location, file type, delimiter, notes and the
// automatic-processing box, the proposals of a chosen table, the location dialog and the delete
// with the file's rows. An editor adds its own columns and the follow-up of a first save.
template <class FormUi>
class FileDefinitionController : public framework::EditorController {
public:
    ~FileDefinitionController() override { QObject::disconnect(m_tableHook); }

    // The location button: a file dialog for the flat file of the chosen table.
    void SelectLocation()
    {
        RunStep(QStringLiteral("SelectLocation"), [&] {
            const QString table = ChosenTable();
            if (table.isEmpty()) {
                ShowInvalid(QStringLiteral("Please select Table."), QStringLiteral("Missing Data"), m_ui.cboTable);
                return;
            }
            filedef::ChooseLocation(*m_ui.txtInput_1,
                                    {Form(), QStringLiteral("Select %1 File Location").arg(m_kind.word), Folder(),
                                     GetImpTableInfo(table, QStringLiteral("txtname"))});
        });
    }

protected:
    FileDefinitionController(FormUi& ui, FileDefinitionKind kind, QCheckBox* autoBox)
        : EditorController(filedef::FileDefinitionProfile(kind.className, kind.word)), m_ui(ui),
          m_kind(std::move(kind)), m_autoBox(autoBox)
    {
        // The table combo's change reaches the controller; it goes with the controller.
        m_tableHook = QObject::connect(m_ui.cboTable, &QComboBox::currentIndexChanged, m_ui.cboTable,
                                       [this] { cboTable_Click(); });
    }

    void SetComboHandlers() override
    {
        filedef::BindFileCombos({m_tableCombo, m_fileTypeCombo, m_delimiterCombo}, m_ui.cboTable, m_ui.cboFileType,
                                m_ui.cboDelimeter, m_tableListRs, m_codesRs);
    }

    void GetViewData() override { SetListSet(filedef::FilesOfDirection(m_kind.directionCodeId)); }

    void SetDefaults() override
    {
        const filedef::FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
        for (QComboBox* const combo : {m_ui.cboTable, m_ui.cboFileType, m_ui.cboDelimeter})
            combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
        m_autoBox->setChecked(false);
    }

    void LockForEdit() override
    {
        // The table of an existing file stays what it was.
        m_ui.cboTable->setEnabled(false);
        m_ui.SSTab1->setCurrentWidget(m_ui.tabTable);
        m_ui.txtInput_0->setFocus();
    }

    // The columns both directions show; an editor shows its own after these.
    void PutRsInForm(adodb::Recordset& rs) override
    {
        const filedef::FillingForm filling(FormReady(), [this](bool ready) { SetFormReady(ready); });
        adodb::Fields& fields = rs.Fields();
        m_tableCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_table")));
        m_ui.txtInput_0->setText(filedef::EditorFieldText(rs, QStringLiteral("dl_desc")));
        m_autoBox->setChecked(Flag(rs, QStringLiteral("dl_autoei")));
        // The file type empties the delimiter when it changes, so the delimiter comes after it.
        m_fileTypeCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_type")));
        m_delimiterCombo.SetSelectedCodeId(fields.Item(QStringLiteral("dl_delim")));
        m_ui.txtInput_1->setText(filedef::EditorFieldText(rs, QStringLiteral("dllocation")));
        m_ui.rtbInput->SetTextRTF(filedef::EditorFieldText(rs, QStringLiteral("dl_notes")));
    }

    void PutFormInRs(adodb::Recordset& rs) override
    {
        m_newFileId.clear();
        if (IsAdding()) {
            m_newFileTable = ChosenTable();
            m_newFileId = NewUniqueKey();
            filedef::SetField(rs, "dl_fileid", m_newFileId);
            filedef::SetField(rs, "dl_table", m_newFileTable);
        }
        PutOrder(rs, ChosenTable());
        filedef::SetField(rs, "dl_dbc", "TARN");
        filedef::SetField(rs, "dl_desc", m_ui.txtInput_0->text().trimmed());
        filedef::SetField(rs, "dl_autoei", m_autoBox->isChecked());
        filedef::SetField(rs, "dl_direct", m_kind.directionCodeId);
        filedef::SetField(rs, "dl_type", m_fileTypeCombo.GetSelectedCodeId());
        filedef::SetField(rs, "dl_delim", m_delimiterCombo.GetSelectedCodeId());
        PutOwnColumns(rs);
        filedef::SetField(rs, "dllocation", m_ui.txtInput_1->text().trimmed());
        filedef::SetField(rs, "dl_notes", m_ui.rtbInput->TextRTF());
        filedef::SetField(rs, "dl_object", "TABLE");
    }
    // dl_order of the chosen table.
    virtual void PutOrder(adodb::Recordset& rs, const QString& table) = 0;
    // The columns of one direction (header flag, start line).
    virtual void PutOwnColumns(adodb::Recordset& rs) = 0;

    // The checks both directions make: a table, then a description. A file whose table has left
    // the table list shows no table, so it cannot be saved again.
    bool AllOk() override
    {
        const QString missing = QStringLiteral("Missing Data");
        if (m_ui.cboTable->currentIndex() < 1) {
            ShowInvalid(QStringLiteral("Please select Table."), missing, m_ui.cboTable);
            return false;
        }
        if (m_ui.txtInput_0->text().trimmed().isEmpty()) {
            ShowInvalid(QStringLiteral("Please enter File Description."), missing, m_ui.txtInput_0);
            return false;
        }
        return true;
    }

    bool DeleteRow(const QString& key) override { return filedef::DeleteFileWithRows(key, m_kind.className); }

    QString ChosenTable() { return m_tableCombo.GetSelectedCodeId(); }
    QString GetImpTableInfo(const QString& table, const QString& column) const
    {
        return filedef::TableInfo(m_tableListRs, table, column);
    }
    // The table's order in the table list; 0 when it is not there.
    std::int16_t TableOrder(const QString& table) const
    {
        return filedef::ToInteger(GetImpTableInfo(table, QStringLiteral("iorder"))).value_or(0);
    }
    static bool Flag(adodb::Recordset& rs, const QString& name)
    {
        return framework::clsAllForms::ReturnFieldValue(rs.Fields().Item(name)).toBool();
    }

    FormUi& m_ui;
    std::shared_ptr<adodb::Recordset> m_codesRs;
    std::shared_ptr<adodb::Recordset> m_tableListRs;
    // The table of a new file as written, and its key (empty unless this write added it).
    QString m_newFileTable;
    QString m_newFileId;

private:
    // A table chosen while adding proposes a description and a location. A proposal its box
    // cannot hold whole is not made, since it would be stored cut: the user is asked for a
    // description, or told the location is invalid and picks another.
    void cboTable_Click()
    {
        if (!FormReady() || m_ui.cboTable->currentIndex() < 1)
            return;
        if (m_ui.txtInput_0->text().trimmed().isEmpty()) {
            const QString description = m_ui.cboTable->currentText() + u' ' + m_kind.word;
            if (framework::HoldsWhole(*m_ui.txtInput_0, description))
                m_ui.txtInput_0->setText(description);
            else
                ShowInvalid(QStringLiteral("Please enter File Description."), QStringLiteral("Missing Data"),
                            m_ui.txtInput_0);
        }
        if (m_ui.txtInput_1->text().trimmed().isEmpty()) {
            const QString location = GetFileLocation();
            if (framework::HoldsWhole(*m_ui.txtInput_1, location))
                m_ui.txtInput_1->setText(location);
            else
                filedef::TellInvalidLocation(Form());
        }
    }
    // The proposed flat file: the table's default file name in the editor's folder (the folder
    // alone when the table has no default file name).
    QString GetFileLocation()
    {
        if (m_ui.cboTable->currentIndex() < 1)
            return {};
        return Folder() + u'/' + GetImpTableInfo(ChosenTable(), QStringLiteral("txtname"));
    }
    QString Folder() const { return (gobjEnvironment.get()->*m_kind.folder)(); }

    const FileDefinitionKind m_kind;
    QCheckBox* const m_autoBox;
    framework::CCustomComboArrayHandler m_tableCombo;
    framework::CComboArrayHandler m_fileTypeCombo;
    framework::CComboArrayHandler m_delimiterCombo;
    QMetaObject::Connection m_tableHook;
};

}  // namespace definitions
