#pragma once

#include "tests/engine/ImportRunFixture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

namespace enginetest {

// Export file definitions over a staging table "students" (e_id, e_lname, e_bdate, e_grade),
// written to a folder of the test's own.
class ExportFixture : public ImportRunFixture {
protected:
    void SetUp() override;

    struct ExportFile {
        QString id;
        QString description;
        QString table = QStringLiteral("students");
        QString type = QStringLiteral("FDELIMETED");
        QString delimiter = QStringLiteral(",");
        bool header = true;
        int order = 1;
        QString location{};  // the output folder's <id>.txt when empty
        std::vector<ElementRow> elements{};  // the students' four when empty
    };
    // Writes the definition and its elements (by default all four columns of the students, the
    // grade translated).
    void AddExportFile(const ExportFile& file);
    // The definition's row as the export of one file is handed it.
    adodb::RecordsetPtr Definition(const QString& fileId);
    QString OutPath(const QString& name) const;
    static QByteArray Bytes(const QString& path);
    // ifile rows as "fail|total|result|notes", in run order.
    QStringList FileRows();

private:
    QTemporaryDir m_out;
};

}  // namespace enginetest
