/*
 * Reads the codetrans table once, at construction, into two nested hash indexes (code type, then
 * value), one per direction, each keeping the first item for a pair. The translate methods trim
 * what they are given and fall back to the trimmed value when no item matches. CodeType carries
 * one type's inner index so a field finds it once, and RecentTranslations puts a four-slot cache
 * of exact texts in front of it. A failed read is kept as well as trapped, for RequireItems to
 * raise.
 */
#include "engine/codes/CCodeTranslator.h"

#include "dataaccess/IcDataAccess.h"
#include "framework/values/ErrorTrapHook.h"
#include "framework/values/Globals.h"
#include "framework/values/basApplication.h"
#include "framework/values/mdlMainFunc.h"
#include "platform/adodb/recordset/Recordset.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CCodeTranslator");

// One codetrans row as text, held until the whole table is read.
struct TranslationItem {
    QString typeId;
    QString importId;
    QString solvanId;
};

// Adds an item to one direction unless an earlier item holds its code type and value.
void AddItem(FirstMatchIndex<FirstMatchIndex<QString>>& direction, const QString& typeId, const QString& from,
             const QString& to)
{
    // FindOrAdd gives the type's inner index, made empty when new; only the target is trimmed
    // here, so every stored translation comes back without blanks.
    direction.FindOrAdd(typeId).Add(from, to.trimmed());
}

// Whether the character is printable ASCII, which is never blank.
bool IsPrintableAscii(QChar c)
{
    // Covers '!' through '~'; a space, a control character or anything past ASCII fails.
    return c.unicode() > u' ' && c.unicode() < 0x7F;
}

}  // namespace

const QString CCodeTranslator::ItemsNotRead =
    QStringLiteral("MORVIK Solvan code translation data could not be read: %1");

CCodeTranslator::CCodeTranslator()
{
    m_hasData = GetData();
}

void CCodeTranslator::RequireItems() const
{
    // Keeps the number of the failure and puts its description into ItemsNotRead.
    if (m_readFailure)
        throw com::ComError(m_readFailure->number(), kClassName, ItemsNotRead.arg(m_readFailure->description()));
}

bool CCodeTranslator::GetData()
{
    // The trap hears of a failure as ever; the translator keeps it for the files that translate.
    const auto keepFailure = [this](const com::ComError& error, const QString& procedure, const QString& className,
                                    int attempt) {
        // Kept before the trap is told, then the trap's own answer is passed back unchanged.
        m_readFailure = error;
        return framework::ErrorTrapHook::trap(error, procedure, className, attempt);
    };
    return framework::runTrappedWith(keepFailure, QStringLiteral("GetData"), kClassName, false, true, [&] {
        m_readFailure.reset();
        using mdlMainFunc::DataLocation;
        const dwexado::RecordsetPtr items = gobjDataAccess->AllTableRecords(
            mdlMainFunc::GetDL(DataLocation::StagingDatabase), mdlMainFunc::GetIC(DataLocation::StagingDatabase),
            QStringLiteral("codetrans"), QStringLiteral("typeid,importid,solvanid"), true, false, QString(),
            QStringLiteral("ASC"), false);
        std::vector<TranslationItem> read;
        if (!items->IsBOF() || !items->IsEOF()) {
            // Each column's field is found by its name once: it reads the row the set stands on.
            adodb::Fields& fields = items->Fields();
            const adodb::Field& typeId = fields[QStringLiteral("typeid")];
            const adodb::Field& importId = fields[QStringLiteral("importid")];
            const adodb::Field& solvanId = fields[QStringLiteral("solvanid")];
            const auto text = [](const adodb::Field& field) {
                return framework::basApplication::ReturnFieldValue(field).toString();
            };
            for (items->MoveFirst(); !items->IsEOF(); items->MoveNext())
                read.push_back({text(typeId), text(importId), text(solvanId)});
        }
        // Indexed only once read whole, so a failed read leaves every value untranslated.
        for (const TranslationItem& item : read) {
            // Each item goes into both directions: an item ("T", "a", "x") makes
            // ImportToSolvan("T", "a") give "x" and SolvanToExport("T", "x") give "a".
            AddItem(m_importToSolvan, item.typeId, item.importId, item.solvanId);
            AddItem(m_solvanToExport, item.typeId, item.solvanId, item.importId);
        }
        // An empty table also leaves m_hasData false, so ValuesOf finds nothing and every value
        // passes through trimmed.
        return !read.empty();
    });
}

// Hash look-ups in memory raise nothing, so a translation needs no error trap.
const FirstMatchIndex<QString>* CCodeTranslator::ValuesOf(const Direction& direction, const QString& codeType) const
{
    const QStringView type = QStringView(codeType).trimmed();
    return m_hasData && !type.isEmpty() ? direction.Find(type) : nullptr;
}

const QString* CCodeTranslator::Translation(const FirstMatchIndex<QString>* values, QStringView trimmed)
{
    return values && !trimmed.isEmpty() ? values->Find(trimmed) : nullptr;
}

QString CCodeTranslator::Translate(const FirstMatchIndex<QString>* values, const QString& value)
{
    const QStringView trimmed = QStringView(value).trimmed();
    if (const QString* translated = Translation(values, trimmed))
        return *translated;
    // With no translation the value comes back trimmed, " a " giving "a"; a value that trimming
    // leaves as it is is given back itself rather than rebuilt from the view.
    return trimmed.size() == value.size() ? value : trimmed.toString();
}

QString CCodeTranslator::ImportToSolvan(const QString& strImportCodeTypeId, const QString& strImportCodeId) const
{
    return Translate(ValuesOf(m_importToSolvan, strImportCodeTypeId), strImportCodeId);
}

CCodeTranslator::CodeType CCodeTranslator::CodeTypeOf(const Direction& direction, const QString& codeType) const
{
    CodeType found;
    // A blank type or an unread table leaves m_values null, and Translation then gives nothing for
    // any value.
    found.m_values = ValuesOf(direction, codeType);
    return found;
}

CCodeTranslator::CodeType CCodeTranslator::ImportCodeType(const QString& strImportCodeTypeId) const
{
    return CodeTypeOf(m_importToSolvan, strImportCodeTypeId);
}

CCodeTranslator::CodeType CCodeTranslator::ExportCodeType(const QString& strExportCodeTypeId) const
{
    return CodeTypeOf(m_solvanToExport, strExportCodeTypeId);
}

const QString* CCodeTranslator::CodeType::Translation(QStringView trimmed) const
{
    return CCodeTranslator::Translation(m_values, trimmed);
}

// Ends that are printable ASCII need no trim, so "AB" is used as it stands and only a value like "
// AB" or "AB\t" pays for trimmed().
QStringView RecentTranslations::ImportToSolvan(QStringView value)
{
    // A field's value is mostly trimmed already: that shows at its ends.
    const QStringView trimmed =
        !value.isEmpty() && IsPrintableAscii(value.front()) && IsPrintableAscii(value.back()) ? value : value.trimmed();
    // At most kKept held values are compared, by length and then character by character, with
    // letter case counting, unlike the index.
    for (std::size_t i = 0; i < m_kept; ++i) {
        const Recent& recent = m_recent[i];
        if (recent.trimmed.size() == trimmed.size() &&
            std::equal(trimmed.begin(), trimmed.end(), recent.trimmed.constBegin()))
            return recent.translated ? QStringView(*recent.translated) : trimmed;
    }
    // A miss is held too, with a null translation, so a repeated unknown value also skips the
    // look-up.
    const QString* const translated = m_codeType.Translation(trimmed);
    // The oldest value gives way; its text's buffer serves the new one.
    Recent& recent = m_recent[m_next];
    recent.trimmed.resize(0);
    recent.trimmed.append(trimmed);
    recent.translated = translated;
    // The slots form a ring: after five different values the fifth sits in slot 0, m_next is 1 and
    // m_kept stays at 4.
    m_next = (m_next + 1) % kKept;
    m_kept = std::min(m_kept + 1, kKept);
    return translated ? QStringView(*translated) : trimmed;
}

QString CCodeTranslator::SolvanToExport(const QString& strExportCodeTypeId, const QString& strSolvanCodeId) const
{
    // Works as ImportToSolvan does, through the reverse index.
    return Translate(ValuesOf(m_solvanToExport, strExportCodeTypeId), strSolvanCodeId);
}

}  // namespace engine
