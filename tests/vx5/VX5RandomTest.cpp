// Tests of VX5Random: the sequence from seed 1 and reseeding.
#include "vx5/VX5Random.h"

#include <gtest/gtest.h>

TEST(VX5Random, ShouldGiveTheClassicSequenceFromSeedOne)
{
    // Without an argument the generator starts from seed 1.
    VX5Random random;
    const int32_t expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int32_t value : expected)
        EXPECT_EQ(value, random.Next());
}

TEST(VX5Random, ShouldRestartTheSequenceWhenReseeded)
{
    VX5Random random(7);
    const int32_t first = random.Next();
    // Moves the state further on, so the match below can come only from reseeding.
    random.Next();
    random.Seed(7);
    EXPECT_EQ(first, random.Next());
}

TEST(VX5Random, ProcessGeneratorShouldFollowSrand)
{
    // The process generator is shared, so it is seeded before its values are compared.
    VX5SRand(1);
    EXPECT_EQ(41, VX5Rand());
    EXPECT_EQ(18467, VX5Rand());
}
