#pragma once

#include "platform/ui/testing/ScriptedUi.h"
#include "tests/engine/ReaderFixture.h"

#include <QString>
#include <QStringList>

namespace enginetest {

// Import file definitions for whole runs: each file is a comma-delimited flat file of an id
// (unique) and a name, imported into a staging table of its own.
class ImportRunFixture : public ReaderFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    struct ImportFile {
        QString id;
        QString description;
        QString table;     // the staging table, made here
        QByteArray lines;  // the flat file; no file is written when empty
        int order = 1;
        bool hasActions = true;
        int idLength = 4;  // of the id element and its staging column
        int nameLength = 10;
    };
    // Writes the definition, its elements, its import actions (add and update) and its import
    // rules row, and makes its staging table.
    void AddImportFile(const ImportFile& file);
    // A record-selection criterion of a file's import rules, by code words.
    void AddCriterion(const QString& fileId, const QString& field, const QString& dataType, const QString& op,
                      const QString& value);
    void SetStatus(const QString& fileId, const QString& status);

    // ITABLE as "id|status", IBATCH as "result|notes", a staging table's names in id order.
    QStringList Statuses();
    QStringList Batches();
    QStringList Names(const QString& table);

    ui::ScriptedUi ui;
};

}  // namespace enginetest
