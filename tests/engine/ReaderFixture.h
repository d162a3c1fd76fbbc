#pragma once

#include "engine/run/IFileReadLog.h"
#include "tests/engine/EngineFixture.h"
#include "tests/support/program/ElementRows.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <ostream>
#include <vector>

namespace enginetest {

// A line the reader logged as failed: its text, number, messages and results.
struct LoggedLine {
    QString text;
    std::int32_t number = 0;
    QStringList messages;
    std::vector<std::pair<framework::ImportStatus, std::int16_t>> results;
};

// A run record that keeps what the reader tells it.
class RecordedRunRecord : public engine::IFileReadLog {
public:
    bool AddFileLine(const QString& strLineText, std::int32_t lngLineNumber) override;
    void AddFileLineMessage(const QString& strMessage) override;
    void AddFileLineResult(framework::ImportStatus peImportStatus, std::int16_t intFailNumber) override;
    void SetValidationType(const QString& strValidationType) override { validationType = strValidationType; }
    bool StartFileLine(std::int16_t intRequiredFieldNumber) override;
    void SetTotalLineNumber(std::int32_t lngTotalLineNumber) override { total = lngTotalLineNumber; }
    void AddMessage(const QString& strMessage) override { notes << strMessage; }
    QString GetImpFieldName(const QString& strFieldName) override;

    QString validationType;
    std::int32_t fieldCount = -1;
    std::int32_t total = -1;
    std::vector<LoggedLine> lines;
    QStringList notes;  // the file's own messages
    QMap<QString, QString> importNames;  // staging column -> import name
};

using testsupport::ElementRow;

// The engine's databases with the code helper and translator loaded, elements written to the
// link database's dlelement table and flat files written to a folder of the test's own.
class ReaderFixture : public EngineFixture {
protected:
    void SetUp() override;

    // The code id of a word of a code type; "" for an empty word.
    QString CodeId(const QString& codeType, const QString& word) const;
    // Writes the elements of one file definition, in order, and reads them back as the import
    // reads its element list.
    adodb::RecordsetPtr ElementList(const std::vector<ElementRow>& rows) const;
    // A translation item of the staging database; reload the code objects to see it.
    void AddTranslation(const QString& codeType, const QString& importValue, const QString& solvanValue) const;
    // A flat file of the given bytes, exactly.
    QString WriteFile(const QByteArray& bytes, const QString& name = QStringLiteral("import.txt")) const;

private:
    QTemporaryDir m_files;
};

// The rows of a reader's TextFileDataRS as "value|value|...|linenumber", Null written as "<null>".
QStringList DataRows(adodb::Recordset& rows);

}  // namespace enginetest
