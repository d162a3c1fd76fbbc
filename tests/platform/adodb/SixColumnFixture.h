#pragma once

#include "platform/adodb/recordset/Recordset.h"
#include "platform/adodb/foxpro/FoxProSession.h"
#include "tests/platform/adodb/FoxProFixture.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace adodb::suite {

// A fresh container whose tables hold a column of every kind: an id, a C(5), an N(5,2), a date,
// a logical and a memo; client-side sets over them, and what they store, read apart.
class SixColumnFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("six.dbc"));
        FoxProDatabase::CreateContainer(m_path);
        m_cn = OpenFoxPro(m_path);
    }

    void Create(const QString& table, const QString& idColumn = QStringLiteral("id I PRIMARY KEY"))
    {
        m_cn->Execute(
            QStringLiteral("CREATE TABLE %1 (%2, code C(5), n N(5,2), d D, ok L, memo M)").arg(table, idColumn),
            nullptr, 128);
    }

    std::shared_ptr<Recordset> OpenSet(const QString& table)
    {
        auto rs = std::make_shared<Recordset>();
        rs->SetCursorLocation(CursorLocationEnum::UseClient);
        rs->SetLockType(LockTypeEnum::BatchOptimistic);
        rs->Open(QStringLiteral("SELECT id, code, n, d, ok, memo FROM %1").arg(table), m_cn);
        return rs;
    }

    // Every stored value with its storage class, row by row.
    QStringList Stored(const QString& table)
    {
        foxpro::FoxProSession session(m_path, 15);
        auto cursor = session.Query(QStringLiteral("SELECT id, typeof(code) || ':' || quote(code), quote(n), quote(d), "
                                                   "quote(ok), quote(memo) FROM %1 ORDER BY id")
                                        .arg(table),
                                    {});
        QStringList rows;
        for (Row row; cursor->Fetch(row);) {
            QStringList values;
            for (const sys::Variant& v : row)
                values << v.toString();
            rows << values.join(u'|');
        }
        return rows;
    }

    QTemporaryDir m_dir;
    QString m_path;
    ConnectionPtr m_cn;
};

}  // namespace adodb::suite
