// Tests of the walk up a group through its selected brigades.
#include "game/brigades/RMBrigade.h"

#include "game/brigades/RMBrigadeFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Dir = RMFormationManager::LinkDir;

// The chain L <- A <- B (A's left link is L, B's left link is A) and C behind L (C's front link is L).
struct ChainCase
{
    const char* name;
    // Which of L, A, B, C are selected, as letters.
    const char* selected;
    char start;
    // The brigade the walk ends at, '-' for none.
    char expected;
};

class RMBrigadeSelectedChainTest : public RMBrigadeFixture, public testing::WithParamInterface<ChainCase>
{
protected:
    RMBrigade& At(char letter) { return *m_chain[std::string("LABC").find(letter)]; }
    void Build(uint32_t layer)
    {
        for (RMBrigade*& brigade : m_chain)
            brigade = &BrigadeOf();
        At('L').formationManager.Link(Dir::right, layer, At('A').GetAnchorLink());
        At('A').formationManager.Link(Dir::right, layer, At('B').GetAnchorLink());
        At('L').formationManager.Link(Dir::behind, layer, At('C').GetAnchorLink());
    }
    char LetterOf(const RMBrigade* brigade)
    {
        for (char letter : std::string("LABC"))
            if (&At(letter) == brigade)
                return letter;
        return brigade == nullptr ? '-' : '?';
    }
    RMBrigade* m_chain[4] = {};
};

TEST_P(RMBrigadeSelectedChainTest, ShouldStopAtTheLastSelectedBrigadeUpTheChain)
{
    for (uint32_t layer : {0u, 1u})
    {
        Build(layer);
        for (char letter : std::string(GetParam().selected))
            At(letter).SetSelectedFlag();
        EXPECT_EQ(GetParam().expected, LetterOf(At(GetParam().start).FollowSelectedLinkChain(layer)))
            << "layer " << layer;
        // The other layer holds no links: the walk stays at a selected start.
        const char alone = At(GetParam().start).IsSelected() ? GetParam().start : '-';
        EXPECT_EQ(alone, LetterOf(At(GetParam().start).FollowSelectedLinkChain(1 - layer))) << "layer " << layer;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chains, RMBrigadeSelectedChainTest,
    testing::Values(ChainCase{"AllSelectedReachTheHead", "LABC", 'B', 'L'},
                    ChainCase{"UnselectedStartGivesNoneThoughTheHeadIsSelected", "LA", 'B', '-'},
                    ChainCase{"UnselectedMiddleStopsTheWalk", "LB", 'B', 'B'},
                    ChainCase{"UnselectedHeadStopsBelowIt", "AB", 'B', 'A'},
                    ChainCase{"FrontLinkIsFollowedWithoutALeftLink", "LC", 'C', 'L'},
                    ChainCase{"HeadAloneIsItsOwnEnd", "L", 'L', 'L'}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });
} // namespace
