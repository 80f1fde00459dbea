// Class and member names read from the compiler, as scene files name them.
#include <gtest/gtest.h>

#include "platform/core/NameOf.h"
#include "platform/scene/ClassTable.h"

namespace brasvel::test {
namespace {

struct Plain {
    float MaxInk = 0;
    int _private = 0;
    void GoToNextLevel() {}
    struct Inner {
        int Depth = 0;
    };
};
struct Derived : Plain {};
template <class T>
struct Holder {
    T value;
};

TEST(NameOfTest, GivesTheUnqualifiedNameOfAClassOrAMember) {
    static_assert(NameOf<Plain>() == "Plain");  // in brasvel::test and an anonymous namespace
    static_assert(NameOf<Plain::Inner>() == "Inner");
    // A "::" inside template arguments does not cut the name.
    static_assert(NameOf<Holder<Plain::Inner>>().starts_with("Holder<"));
    static_assert(MemberNameOf<&Plain::MaxInk>() == "MaxInk");
    static_assert(MemberNameOf<&Plain::_private>() == "_private");
    static_assert(MemberNameOf<&Plain::GoToNextLevel>() == "GoToNextLevel");
    static_assert(MemberNameOf<&Plain::Inner::Depth>() == "Depth");
    static_assert(MemberNameOf<&Derived::MaxInk>() == "MaxInk");  // declared in the base
    SUCCEED();
}

class Described : public Component {
  public:
    float MaxInk = 0;
    float Tint = 0;
    int presses = 0;
    void Press() { ++presses; }
    static void Describe(ClassTable<Described>& t) {
        t.Field<&Described::MaxInk>().Field("Color", &Described::Tint).Method<&Described::Press>();
    }
};

TEST(NameOfTest, ARegisteredClassAndItsMembersGoUnderTheirSourceNamesUnlessNamedOtherwise) {
    TypeRegistry types;
    const TypeInfo& info = types.Register<Described>();
    EXPECT_EQ(info.name, "Described");
    EXPECT_EQ(types.Find("Described"), &info);
    EXPECT_TRUE(info.fields.contains("MaxInk"));
    EXPECT_TRUE(info.fields.contains("Color"));
    EXPECT_FALSE(info.fields.contains("Tint"));
    ASSERT_TRUE(info.methods.contains("Press"));
    EXPECT_EQ(info.methods.at("Press").arg, ArgKind::None);
}

}  // namespace
}  // namespace brasvel::test
