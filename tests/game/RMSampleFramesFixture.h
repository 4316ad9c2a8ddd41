// RMSampleFramesFixture: the sample campaign started headless with the game's generator seeded first, stepped frame by
// frame as the game scene steps it, with the brigades the test watches listed as shown in the 3-D view.
#pragma once

#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Random.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

// The game's generator seeded before anything of the game is made, so that the campaign places its men alike in
// every run.
struct RMSeededGenerator
{
    explicit RMSeededGenerator(uint32_t seed) { VX5SRand(seed); }
};

class RMSampleFramesFixture : private RMSeededGenerator, public RMSampleCampaignFixture
{
protected:
    // A frame of the game at 30 frames a second.
    static constexpr float FrameMilliseconds = 1000.0f / 30.0f;

    RMSampleFramesFixture() : RMSeededGenerator(1)
    {
        // The start-up's loading scene is done with: the frames below step the game as its game scene would, with no
        // window on the root to think.
        VX5RootWindow* root = m_application->GetRootWindow();
        while (VX5EntityGUIWindow* loading = root->FindChildOfClass(typeid(RMEntityLoadingScene), false))
            root->DestroyChild(loading);
    }

    // One frame as the game scene runs it: the clock, the application's think (which counts the frame that the
    // units' action step compares, and runs the game's think), the path requests, the watched brigades listed as
    // shown, the brigades of the frame's scheduler bins (each updating its units), then the fallen that the brigades
    // let go.
    void Frame()
    {
        Game().GetGameTime().Advance(FrameMilliseconds);
        m_application->Think(FrameMilliseconds);
        Game().GetPathFinder()->UpdateRequests(FrameMilliseconds);
        for (uint32_t id : m_shown)
            if (RMBrigade* brigade = Standing(id))
                ShowInView(*brigade);
        Game().GetBrigadeScheduler().Update();
        Game().UpdateFreeUnits();
    }

    // The brigade of the id while it is in the game and has not broken (a routing brigade is a new one).
    RMBrigade* Standing(uint32_t id) const
    {
        RMBrigade* brigade = Game().FindBrigadeById(id);
        return brigade != nullptr && !brigade->deleted ? brigade : nullptr;
    }

    // As the world scene lists a brigade whose units it shows in the 3-D view: made, listed and seen, so that
    // nothing lets its units go while it is watched.
    static void ShowInView(RMBrigade& brigade)
    {
        brigade.Cache();
        brigade.viewLevel = 1;
        brigade.viewState = 2;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                unit->visible = 1;
    }

    // The brigades of these ids are shown in every frame from now on (and at once).
    void Watch(const std::vector<uint32_t>& ids)
    {
        m_shown = ids;
        for (uint32_t id : m_shown)
            if (RMBrigade* brigade = Standing(id))
                ShowInView(*brigade);
    }

private:
    std::vector<uint32_t> m_shown;
};
