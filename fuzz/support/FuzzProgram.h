#pragma once

#include "framework/values/ErrorTrapHook.h"
#include "platform/adodb/recordset/Recordset.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace fuzz {

// A failure the error trap was handed while a target ran.
struct TrappedFailure {
    int number = 0;
    QString source;
};

// The program as the engine sees it, laid out once for the whole fuzzing session: a program
// folder of its own with both shipped databases, the key maker, the environment and the FoxPro
// data-access object in the globals, a scripted UI that answers every box with its default, and
// an error trap that only records.
class FuzzProgram {
public:
    static FuzzProgram& Instance();

    QString LinkDatabase() const;
    QString StagingDatabase() const;
    QString ImportFolder() const;
    void ExecuteLink(const QString& sql) const;
    void ExecuteStaging(const QString& sql) const;
    adodb::RecordsetPtr QueryLink(const QString& sql) const;
    adodb::RecordsetPtr QueryStaging(const QString& sql) const;
    // The code id of a word of a code type.
    QString CodeId(const QString& codeType, const QString& word) const;

    // Forgets the boxes shown and the failures trapped so far.
    void ClearRecords();
    const std::vector<ui::RecordedBox>& Boxes() const { return m_ui.boxes(); }
    const std::vector<TrappedFailure>& Trapped() const { return m_trapped; }
    // The boxes and failures of the run as text, for a breach's report.
    QString RecordsText() const;

private:
    FuzzProgram();

    QTemporaryDir m_dir;
    ui::ScriptedUi m_ui;
    std::vector<TrappedFailure> m_trapped;
    framework::ScopedErrorTrapHook m_trap;
};

}  // namespace fuzz
