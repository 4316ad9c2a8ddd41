// Tests of the sample game's buff types: every buff number the objects raise has a type, read from the sample's definitions with an article of its language file.
#include "game/units/RMEntityBuffType.h"

#include "game/objects/RMCommandTestSupport.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

namespace
{
class RMSampleBuffTypes : public RMCommandFixture
{
protected:
    RMSampleBuffTypes() { Entities().LoadEntityFile(VX5FileReference(L"resources/entities/buffs/buffs.xnt")); }
};

TEST_F(RMSampleBuffTypes, ShouldDefineATypeWithAnArticleForEveryBuffTheObjectsRaise)
{
    // The numbers the brigades and the buildings use; the sample leaves 5 (recruiting), 8 (low
    // stamina), 25 and 26 (the impact bonuses) undefined.
    const uint32_t raised[] = {0, 1, 2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                               20, 21, 22, 23, 24, 27, 28, 29, 30, 31};
    for (uint32_t kind : raised)
    {
        const RMEntityBuffType* type = RMEntityBuffType::FindKind(kind);
        ASSERT_NE(nullptr, type) << "buff " << kind;
        EXPECT_NE(0u, type->article) << "buff " << kind;
    }
    for (uint32_t kind : {5u, 8u, 25u, 26u})
        EXPECT_EQ(nullptr, RMEntityBuffType::FindKind(kind)) << "buff " << kind;
}

TEST_F(RMSampleBuffTypes, ShouldGiveEveryStatusBuffAnIconCellOfItsOwnRoundThePortrait)
{
    // The buffs a brigade's status pass sets, each shown as one cell of the 8 x 8 icon sheet.
    const uint32_t status[] = {0, 1, 2, 3, 4, 6, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 28, 29};
    std::set<std::pair<float, float>> corners;
    for (uint32_t kind : status)
    {
        const RMEntityBuffType* type = RMEntityBuffType::FindKind(kind);
        ASSERT_NE(nullptr, type) << "buff " << kind;
        EXPECT_TRUE(type->showIcon) << "buff " << kind;
        EXPECT_LT(type->iconPosition, RMEntityBuffType::IconPositions) << "buff " << kind;
        const auto& rect = type->textureRect;
        EXPECT_FLOAT_EQ(0.125f, rect[2] - rect[0]) << "buff " << kind;
        EXPECT_FLOAT_EQ(0.125f, rect[3] - rect[1]) << "buff " << kind;
        EXPECT_TRUE(corners.insert({rect[0], rect[1]}).second) << "buff " << kind << " shares its cell";
    }
}
} // namespace
