// Tests of the text form of the unit action types.
#include "game/units/RMUnitActionSerializer.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The value starts as Walk, not None, so a reader that left it untouched on empty text would be
// noticed.
RMUnitAction::ActionType Read(const std::wstring& text)
{
    RMUnitAction::ActionType value = RMUnitAction::Walk;
    VX5Serializer<RMUnitAction::ActionType>().Bind(value)->FromText(text);
    return value;
}

std::wstring Written(RMUnitAction::ActionType value)
{
    std::wstring text;
    VX5Serializer<RMUnitAction::ActionType>().Bind(value)->ToText(text);
    return text;
}

TEST(RMUnitActionSerializer, ShouldReadNamesInAnyCaseAndWriteThem)
{
    EXPECT_EQ(RMUnitAction::AttackMelee, Read(L"attackMELEE"));
    EXPECT_EQ(RMUnitAction::Dance, Read(L"Dance"));
    // Empty text reads as None, while None is written as Undefined, so these two are not mirror
    // images.
    EXPECT_EQ(RMUnitAction::None, Read(L""));
    EXPECT_EQ(L"CargoPickUp", Written(RMUnitAction::CargoPickUp));
    EXPECT_EQ(L"Undefined", Written(RMUnitAction::None));
    EXPECT_EQ(RMUnitAction::SurrenderIdle, Read(Written(RMUnitAction::SurrenderIdle)));
}

TEST(RMUnitActionSerializer, ShouldRefuseANameOfNoType)
{
    // Caught by hand because the message is checked too: it must quote the text as given. A mere
    // beginning of AttackMelee is not accepted as a name.
    try
    {
        Read(L"Attack");
        ADD_FAILURE() << "no error";
    }
    catch (const VX5Exception& error)
    {
        EXPECT_STREQ("Unrecognized unit action: Attack.", error.what());
    }
}
} // namespace
