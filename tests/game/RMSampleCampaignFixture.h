// RMSampleCampaignFixture: the sample game started headless as a game start reads it: every definition, the rules, the sample map, then "resources\campaign.xml" through the scenario step.
#pragma once

#include "game/RMSampleDefinitionsFixture.h"
#include "game/app/RMApp.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/MapLoadItem.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/ScenarioLoadItem.h"

#include <gtest/gtest.h>

class RMSampleCampaignFixture : public RMSampleDefinitionsFixture
{
protected:
    RMSampleCampaignFixture()
    {
        // The map's sound regions name the environment sounds by their place in the file.
        m_application->GetSoundDesigner()->LoadEnvironmentSounds(false);
        Game().LoadGlobals();
        MapLoadItem map(m_application.get());
        for (int step = 0; step < 100 && !map.IsDone(); ++step)
            map.Step(nullptr);
        EXPECT_TRUE(map.IsDone());
        ScenarioLoadItem campaign(m_application.get(), L"resources\\campaign.xml");
        for (int step = 0; step < 100 && !campaign.IsDone(); ++step)
            campaign.Step(nullptr);
        EXPECT_TRUE(campaign.IsDone());
    }

    // As the world scene's release does before the game goes: the brigades and units are deleted.
    // The AI constants and the prop-type lists that the rules and the campaign's goals filled are
    // process-wide: they are emptied, so that no later test finds them.
    ~RMSampleCampaignFixture() override
    {
        Game().ClearGame(true);
        RMAIGoal::ResetAllConstants();
        g_migrantPropNames.clear();
        g_sheepPropNames.clear();
    }

    RMGame& Game() const { return *m_application->GetGame(); }
};
