// RMSampleCampaignFixture: the sample game started headless as a game start reads it: every definition, the rules, the sample map, then "resources\campaign.xml" (or another scenario on its map) through the scenario step.
#pragma once

#include "game/RMSampleDefinitionsFixture.h"
#include "game/app/RMApp.h"
#include "game/factions/ai/RMAIGoal.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/MapLoadItem.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"
#include "game/world/ScenarioLoadItem.h"
#include "support/TestPaths.h"
#include "vx5/Core/VX5Script.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

class RMSampleCampaignFixture : public RMSampleDefinitionsFixture
{
protected:
    RMSampleCampaignFixture() : RMSampleCampaignFixture(MapLoadItem::FileName, L"resources\\campaign.xml") {}
    // Another scenario of the sample game, on the map at that path.
    RMSampleCampaignFixture(const std::wstring& mapPath, const std::wstring& scenarioPath)
    {
        // The map's sound regions name the environment sounds by their place in the file.
        m_application->GetSoundDesigner()->LoadEnvironmentSounds(false);
        Game().LoadGlobals();
        MapLoadItem map(m_application.get(), VX5ToNarrow(mapPath));
        for (int step = 0; step < 100 && !map.IsDone(); ++step)
            map.Step(nullptr);
        EXPECT_TRUE(map.IsDone());
        ScenarioLoadItem campaign(m_application.get(), scenarioPath);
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

    // Loads the sample game's script at that path below the game folder, runs it once and erases
    // it; answers the run's result (VX5Script::Finished when every line was done), with the
    // script's log in log. A script that does not load fails the test.
    uint32_t RunSampleScript(const char* path, std::string& log) const
    {
        VX5ScriptManager& manager = m_application->GetScriptManager();
        VX5Script* script = manager.LoadScriptFile((SampleGameDir() / path).wstring());
        EXPECT_NE(script, nullptr) << path;
        if (script == nullptr)
            return VX5Script::Running;
        auto* text = new std::wostringstream;
        script->SetLog(text);
        const uint32_t result = script->Run(0.0f, 0.0f);
        const std::wstring written = text->str();
        log.assign(written.begin(), written.end());
        manager.EraseScript(manager.FindScript(script->GetName()));
        return result;
    }
};
