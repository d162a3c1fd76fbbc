#pragma once

#include "dataaccess/IcStrBuild.h"
#include "dataaccess/common/KeyValueRules.h"
#include "platform/component/ClassRegistry.h"
#include "tests/dataaccess/DataAccessTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace dwexado::test {

using Type = adodb::DataTypeEnum;

inline std::shared_ptr<IcStrBuild> builder(const QString& className)
{
    return create<IcStrBuild>(className);
}

// One row of a table: a builder, a call on it and the exact text it must give, or no text
// when the call must refuse the key value.
struct TextCase {
    const char* name;
    const char* className;
    std::function<QString(const IcStrBuild&)> call;
    std::optional<QString> expected;
};

inline void runCases(const std::vector<TextCase>& cases)
{
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto b = builder(QString::fromLatin1(c.className));
        if (c.expected) {
            EXPECT_EQ(c.call(*b).toStdString(), c.expected->toStdString());
            continue;
        }
        try {
            const QString text = c.call(*b);
            ADD_FAILURE() << "expected a refusal, got: " << text.toStdString();
        } catch (const com::ComError& error) {
            EXPECT_EQ(error.number(), com::errors::InvalidArgument);
            EXPECT_TRUE(error.source().startsWith(QLatin1String(c.className) + QStringLiteral(".IcStrBuild_")))
                << error.source().toStdString();
        }
    }
}

inline const std::nullopt_t refused = std::nullopt;

}  // namespace dwexado::test
