#pragma once

// What the file definition editors' tests share: picking a table and a listed file, a file's key
// by its description, and the database behind a fake provider that can refuse statements.

#include "platform/adodb/provider/ProviderRegistry.h"
#include "platform/adodb/testing/FakeProvider.h"
#include "tests/staging/StagingEditorFixture.h"

#include <memory>

namespace definitionstest {

// The FoxPro provider behind a fake that records the statements and can refuse some.
struct WatchedDatabase {
    std::shared_ptr<adodb::testing::FakeProvider> fake = std::make_shared<adodb::testing::FakeProvider>(
        adodb::ProviderRegistry::instance().Registered(adodb::ProviderRegistry::Backend::FoxPro));
    adodb::testing::ScopedProvider scoped{fake, {adodb::ProviderRegistry::Backend::FoxPro}};
};

template <class Form>
class FileDefinitionTest : public stagingtest::EditorTest<Form> {
protected:
    // Chooses the table entry of that description, counting from the first one.
    void ChooseTable(const QString& description, int occurrence = 0) const
    {
        QComboBox& tables = *this->Ui().cboTable;
        for (int index = 1, seen = 0; index < tables.count(); ++index)
            if (tables.itemText(index) == description && seen++ == occurrence) {
                tables.setCurrentIndex(index);
                return;
            }
        FAIL() << description.toStdString();
    }
    void Select(const QString& description) const
    {
        const auto items = this->Ui().lvwView->findItems(description, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << description.toStdString();
        this->Ui().lvwView->setCurrentItem(items[0]);
    }
    QString FileId(const QString& description) const
    {
        const QStringList ids = this->Rows(
            stagingtest::kLink, QStringLiteral("SELECT dl_fileid FROM dlinkfile WHERE dl_desc = '%1'").arg(description));
        return ids.size() == 1 ? ids[0] : QString();
    }
};

}  // namespace definitionstest
