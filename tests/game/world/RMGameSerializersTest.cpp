// Tests of the running game's enumerations written and read by name.
#include "game/world/RMGameSerializers.h"

#include "vx5/VX5Exception.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Sends enumerators through VX5Serializer both ways: Write binds a value and collects its name as
// wide text, Read binds a local and fills it from such text. The parameterised phase tests share
// one table of name and value pairs, while the plain tests cover the difficulties and the inputs
// that must throw VX5Exception.
template <class T> std::wstring Write(T value)
{
    std::wstring text;
    VX5Serializer<T>().Bind(value)->ToText(text);
    return text;
}

// The result comes back through the bound local, so refused text leaves by exception and returns
// no value.
template <class T> T Read(const std::wstring& text)
{
    T value{};
    VX5Serializer<T>().Bind(value)->FromText(text);
    return value;
}

struct PhaseCase
{
    const wchar_t* name;
    RMGame::GamePhase phase;
};

class RMGameSerializersPhase : public testing::TestWithParam<PhaseCase>
{
};

TEST_P(RMGameSerializersPhase, ShouldReadEachPhaseName)
{
    EXPECT_EQ(GetParam().phase, Read<RMGame::GamePhase>(GetParam().name));
}

// Both parameterised tests draw on these rows, so a phase added here is checked for reading and
// writing alike.
INSTANTIATE_TEST_SUITE_P(Names, RMGameSerializersPhase,
                         testing::Values(PhaseCase{L"intro", RMGame::GamePhase::Intro},
                                         PhaseCase{L"readywardens", RMGame::GamePhase::ReadyWardens},
                                         PhaseCase{L"prelude", RMGame::GamePhase::Prelude},
                                         PhaseCase{L"firstleader", RMGame::GamePhase::FirstLeader},
                                         PhaseCase{L"secondleader", RMGame::GamePhase::SecondLeader},
                                         PhaseCase{L"game", RMGame::GamePhase::Game},
                                         PhaseCase{L"tarviclost", RMGame::GamePhase::TarvicLost}));

TEST_P(RMGameSerializersPhase, ShouldWriteEachPhaseUnderItsOneName)
{
    // Comparing a character pointer with a std::wstring compares the text, not addresses.
    EXPECT_EQ(GetParam().name, Write(GetParam().phase));
}

TEST(RMGameSerializers, ShouldRefuseAPhaseNameInAnotherLetterCaseAndAnUnnamedPhase)
{
    EXPECT_THROW(Read<RMGame::GamePhase>(L"Intro"), VX5Exception);
    // No named phase has the value 7, so there is no name to write.
    EXPECT_THROW(Write(static_cast<RMGame::GamePhase>(7)), VX5Exception);
}

TEST(RMGameSerializers, ShouldWriteAndReadTheDifficultiesByName)
{
    EXPECT_EQ(L"casual", Write(RMGame::Difficulty::Casual));
    EXPECT_EQ(L"normal", Write(RMGame::Difficulty::Normal));
    EXPECT_EQ(L"expert", Write(RMGame::Difficulty::Expert));
    EXPECT_EQ(RMGame::Difficulty::Expert, Read<RMGame::Difficulty>(L"expert"));
    EXPECT_THROW(Read<RMGame::Difficulty>(L"hard"), VX5Exception);
}
} // namespace
