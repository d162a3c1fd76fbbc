/*
 * Gives reader tests a run record that keeps what the file reader reports, and helpers that write
 * code translations, element lists and flat files into the engine's databases and a folder of the
 * test's own.
 */
#include "tests/engine/ReaderFixture.h"

#include "engine/run/EngineGlobals.h"
#include "tests/support/program/CodeIds.h"

#include <QDir>
#include <QFile>

namespace enginetest {

bool RecordedRunRecord::AddFileLine(const QString& strLineText, std::int32_t lngLineNumber)
{
    lines.push_back({strLineText, lngLineNumber, {}, {}});
    return true;
}

void RecordedRunRecord::AddFileLineMessage(const QString& strMessage)
{
    // The message goes to the line added last, so AddFileLine must have been called before it.
    lines.back().messages << strMessage;
}

void RecordedRunRecord::AddFileLineResult(framework::ImportStatus peImportStatus, std::int16_t intFailNumber)
{
    lines.back().results.emplace_back(peImportStatus, intFailNumber);
}

bool RecordedRunRecord::StartFileLine(std::int16_t intRequiredFieldNumber)
{
    fieldCount = intRequiredFieldNumber;
    return true;
}

QString RecordedRunRecord::GetImpFieldName(const QString& strFieldName)
{
    // A staging column with no entry in importNames is returned unchanged.
    return importNames.value(strFieldName, strFieldName);
}

void ReaderFixture::SetUp()
{
    EngineFixture::SetUp();
    engine::RenewCodeObjects();
}

QString ReaderFixture::CodeId(const QString& codeType, const QString& word) const
{
    const std::optional<QString> id = testsupport::CodeId(LinkDatabase(), codeType, word);
    EXPECT_TRUE(id.has_value()) << codeType.toStdString() << " " << word.toStdString();
    return id.value_or(QString());
}

adodb::RecordsetPtr ReaderFixture::ElementList(const std::vector<ElementRow>& rows) const
{
    return testsupport::WriteElementRows(LinkDatabase(), QStringLiteral("F1"), QString(), rows);
}

void ReaderFixture::AddTranslation(const QString& codeType, const QString& importValue,
                                   const QString& solvanValue) const
{
    // The counter is shared by every test in the process, so refids T1, T2 and so on never repeat;
    // the values go between quotes as given and must hold no single quote.
    static int item = 0;
    ExecuteStaging(QStringLiteral("INSERT INTO codetrans (refid, typeid, importid, solvanid) VALUES ('T%1', '%2', "
                                  "'%3', '%4')")
                       .arg(++item)
                       .arg(codeType, importValue, solvanValue));
}

QString ReaderFixture::WriteFile(const QByteArray& bytes, const QString& name) const
{
    const QString path = m_files.filePath(name);
    QFile file(path);
    // A failed open marks the test failed, but the path is still returned; an existing file is
    // truncated.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QStringList DataRows(adodb::Recordset& rows)
{
    QStringList lines;
    // An empty set is both BOF and EOF; returning here keeps MoveFirst from being called on it.
    if (rows.IsBOF() && rows.IsEOF())
        return lines;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        QStringList values;
        for (int i = 0; i < rows.Fields().Count(); ++i) {
            const sys::Variant value = rows.Fields()[i].Value();
            values << (value.isMissing() ? QStringLiteral("<null>") : value.toString().trimmed());
        }
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

}  // namespace enginetest
