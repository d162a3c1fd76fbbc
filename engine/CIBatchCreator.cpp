/*
 * Pairs a batch with a CITable for one import. StartImport makes both fresh, starts the batch and
 * then the table, and hands the table to the batch only when both have started. EndImport ends
 * them in the same order. A failure, or a call to EndImport before StartImport, gives false.
 */
#include "engine/CIBatchCreator.h"

#include "engine/CIBatch.h"
#include "engine/CITable.h"
#include "framework/ErrorTrapHook.h"

namespace engine {

namespace {

const QString kClassName = QStringLiteral("CIBatchCreator");

}  // namespace

bool CIBatchCreator::StartImport(const QString& strDirection)
{
    return framework::runTrapped(QStringLiteral("StartImport"), kClassName, false, [&] {
        m_batch = std::make_shared<CIBatch>();
        m_itable = std::make_shared<CITable>();
        if (!m_batch->StartBatch(strDirection))
            return false;
        if (!m_itable->StartBatch())
            return false;
        m_batch->SetITableHelper(m_itable);
        return true;
    });
}

bool CIBatchCreator::EndImport()
{
    return framework::runTrapped(QStringLiteral("EndImport"), kClassName, false, [&] {
        if (!m_batch || !m_itable)
            return false;
        if (!m_batch->EndBatch())
            return false;
        return m_itable->EndBatch();
    });
}

}  // namespace engine
