/*
 * Checks a process-wide class registry. SetUp registers a creatable class under a name and a
 * braced class id, plus a name marked non-creatable, and TearDown removes both so no test leaves
 * entries in the shared instance. Creation by either name, in any letter case, gives a new object
 * each time. Unknown or non-creatable names raise ComError 429, and asking for an interface the
 * object lacks raises 13. A separate test checks that withSource replaces the source while keeping
 * the number and description.
 */
#include "platform/component/ClassRegistry.h"

#include <gtest/gtest.h>

using namespace com;

namespace {

class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual QString greet() const = 0;
};

class IOther {
public:
    virtual ~IOther() = default;
};

class Greeter : public ComObject, public IGreeter {
public:
    QString greet() const override { return QStringLiteral("hello"); }
};

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClassRegistry::instance().registerClass(QStringLiteral("Test.Greeter"), QStringLiteral("{AB12CD34-0000-0000-0000-00000000000A}"),
                                                [] { return std::make_shared<Greeter>(); });
        ClassRegistry::instance().registerNonCreatable(QStringLiteral("Test.IGreeter"), QStringLiteral("{AB12CD34-0000-0000-0000-00000000000B}"));
    }
    void TearDown() override
    {
        ClassRegistry::instance().unregisterClass(QStringLiteral("Test.Greeter"));
        ClassRegistry::instance().unregisterClass(QStringLiteral("Test.IGreeter"));
    }
};

// FAIL() returns from this function when creation succeeds. Otherwise the catch checks both the
// number and the text of the refusal.
void expectCannotCreate(const QString& name)
{
    try {
        ClassRegistry::instance().createObject(name);
        FAIL() << "created " << name.toStdString();
    } catch (const ComError& error) {
        EXPECT_EQ(error.number(), 429);
        EXPECT_EQ(error.description(), QStringLiteral("ActiveX component can't create object"));
    }
}

}  // namespace

TEST_F(RegistryTest, CreatesByProgIdAndByClassIdInAnyLetterCase)
{
    for (const char* name : {"Test.Greeter", "test.greeter", "{AB12CD34-0000-0000-0000-00000000000A}",
                             "{ab12cd34-0000-0000-0000-00000000000a}"}) {
        const auto greeter = ClassRegistry::instance().createObjectAs<IGreeter>(QString::fromLatin1(name));
        EXPECT_EQ(greeter->greet(), QStringLiteral("hello")) << name;
    }
}

TEST_F(RegistryTest, EachCreationGivesANewObject)
{
    const auto first = ClassRegistry::instance().createObject(QStringLiteral("Test.Greeter"));
    const auto second = ClassRegistry::instance().createObject(QStringLiteral("Test.Greeter"));
    EXPECT_NE(first.get(), second.get());
}

TEST_F(RegistryTest, RefusesUnknownNamesAndNonCreatableClasses)
{
    expectCannotCreate(QStringLiteral("Test.Nothing"));
    // The non-creatable entry is refused under its class id as well as under its name.
    expectCannotCreate(QStringLiteral("{AB12CD34-0000-0000-0000-00000000000B}"));
    expectCannotCreate(QStringLiteral("Test.IGreeter"));
    // Braces belong to the class id as written.
    expectCannotCreate(QStringLiteral("AB12CD34-0000-0000-0000-00000000000A"));
}

TEST_F(RegistryTest, AnObjectWithoutTheInterfaceRefuses)
{
    try {
        ClassRegistry::instance().createObjectAs<IOther>(QStringLiteral("Test.Greeter"));
        FAIL() << "no refusal";
    } catch (const ComError& error) {
        EXPECT_EQ(error.number(), 13);
    }
}

TEST(ComErrorTest, RaisingAgainKeepsTheNumber)
{
    // withSource gives an error with the new source, carrying over the number and description
    // unchanged.
    const ComError first(-2147467259, QStringLiteral("inner"), QStringLiteral("failed"));
    const ComError again = first.withSource(QStringLiteral("outer.member"));
    EXPECT_EQ(again.number(), -2147467259);
    EXPECT_EQ(again.source(), QStringLiteral("outer.member"));
    EXPECT_EQ(again.description(), QStringLiteral("failed"));
}
