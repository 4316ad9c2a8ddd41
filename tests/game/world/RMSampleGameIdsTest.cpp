// Two sample games played alike in one process, one after the other, as two runs of the program would play them:
// their world objects get the same ids, and so the games go on alike.
#include "game/RMSteppedCampaignFixture.h"
#include "game/world/RMGame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// What one game showed: the ids it held after its opening frames, and where its brigades then stood.
struct RMGameTrace
{
    std::vector<uint32_t> ids;
    std::vector<float> places;
};

// One sample game: the player's line shown and ordered a few paces on, the game stepped for a while.
class RMSampleGameRun : public RMSteppedCampaignFixture
{
public:
    RMSampleGameRun() : RMSteppedCampaignFixture(1) {}
    void TestBody() override {}

    RMGameTrace Play()
    {
        static constexpr uint32_t PlayerLine = 69633;
        static constexpr int Frames = 90;
        const std::vector<uint32_t> watched = {PlayerLine};
        RMGameTrace trace;
        RMBrigade* line = Standing(PlayerLine);
        if (line == nullptr)
        {
            ADD_FAILURE() << "the sample campaign lacks the player's line";
            return trace;
        }
        line->StartCommand("move", RMCmdObject::Link(), line->pos + VX5Vector(3.0f, -6.0f), VX5Vector(0.0f, 1.0f),
                           true);
        for (int frame = 0; frame < Frames; ++frame)
            Frame(watched, Course::Held);
        for (const auto& entry : Game().GetIDRegistry())
            trace.ids.push_back(entry.first);
        for (const RMBrigade* brigade : Game().GetBrigades())
        {
            trace.places.push_back(brigade->pos.x);
            trace.places.push_back(brigade->pos.y);
        }
        return trace;
    }
};

TEST(RMSampleGameIdsTest, ShouldGiveTheObjectsOfASecondGameTheIdsOfTheFirst)
{
    RMGameTrace first;
    {
        RMSampleGameRun run;
        first = run.Play();
    }
    // Something of the first game's size lies about in memory, so that the second game's objects lie elsewhere.
    const std::vector<char> ballast(1 << 16);
    RMGameTrace second;
    {
        RMSampleGameRun run;
        second = run.Play();
    }
    ASSERT_FALSE(first.ids.empty());
    EXPECT_EQ(first.ids, second.ids);
    EXPECT_EQ(first.places, second.places);
}
} // namespace
