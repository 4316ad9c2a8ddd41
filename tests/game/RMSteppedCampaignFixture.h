// RMSteppedCampaignFixture: the sample campaign started headless with a seeded generator, stepped frame by frame as the game scene steps it.
#pragma once

#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/frontend/RMEntityLoadingScene.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/units/RMEntityUnit.h"
#include "game/units/RMPathFinder.h"
#include "game/world/RMGame.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Random.h"
#include "vx5/VX5ScriptManager.h"

#include <cstdint>
#include <typeinfo>
#include <vector>

// The game's generator seeded before anything of the game is made, so that the campaign places its men alike in
// every run.
struct RMSeededGenerator
{
    explicit RMSeededGenerator(uint32_t seed) { VX5SRand(seed); }
};

class RMSteppedCampaignFixture : private RMSeededGenerator, public RMSampleCampaignFixture
{
protected:
    // A frame of the game at 30 frames a second.
    static constexpr float FrameMilliseconds = 1000.0f / 30.0f;

    explicit RMSteppedCampaignFixture(uint32_t seed) : RMSeededGenerator(seed)
    {
        // The start-up's loading scene is done with: the frames below step the game as its game scene would, with no
        // window on the root to think.
        VX5RootWindow* root = m_application->GetRootWindow();
        while (VX5EntityGUIWindow* loading = root->FindChildOfClass(typeid(RMEntityLoadingScene), false))
            root->DestroyChild(loading);
    }

    // Whether a frame runs the campaign's own course too: the running scripts, as the world scene does right after
    // the clock, the settlements and particles as the game scene's think steps them, and the game's think after the
    // frame is drawn, in which the factions and their goals think. Held, the campaign stays in its phase, the
    // computer gives no orders and no road, city or building changes.
    enum class Course
    {
        Held,
        Runs,
    };

    // One frame as the game scene runs it: the clock (and the scripts with the frame's game time, when the course
    // runs), the application's think (which counts the frame that the units' action step compares, and runs the
    // game's think), the path requests, the brigades of the ids listed as shown in view, the brigades of the frame's
    // scheduler bins (each updating its units), the fallen that the brigades let go, then (when the course runs) the
    // settlements and particles as the game scene's think updates them (its trade routes, cities, buildings, cargo
    // piles and particle systems, when the game has a game scene) and the think that follows the drawing of the frame.
    void Frame(const std::vector<uint32_t>& inView, Course course)
    {
        RMGameTime& clock = Game().GetGameTime();
        clock.Advance(FrameMilliseconds);
        // The brigades in view queue their buff icons for the frame, as the game scene's think
        // empties them before its updates; the scene here does not think, so the frame does it.
        if (RMEntityGameScene* scene = Game().GetGameScene())
            scene->ClearBuffIcons();
        if (course == Course::Runs)
            m_application->GetScriptManager().Think(FrameMilliseconds, clock.GetScaledFrameTime());
        m_application->Think(FrameMilliseconds);
        Game().GetPathFinder()->UpdateRequests(FrameMilliseconds);
        for (uint32_t id : inView)
            if (RMBrigade* brigade = Standing(id))
                ShowInView(*brigade);
        Game().GetBrigadeScheduler().Update();
        Game().UpdateFreeUnits();
        if (course == Course::Runs)
        {
            if (RMEntityGameScene* scene = Game().GetGameScene())
            {
                scene->UpdateTradeRoutes();
                scene->UpdateCities();
                scene->UpdateBuildings();
                scene->UpdateCargoPiles();
                scene->UpdateParticles(clock.GetFrameTime());
            }
            Game().PostDrawThink(FrameMilliseconds);
        }
    }

    // The ids of the game's brigades that are not deleted.
    std::vector<uint32_t> LiveBrigades() const
    {
        std::vector<uint32_t> ids;
        for (const RMBrigade* brigade : Game().GetBrigades())
            if (!brigade->deleted)
                ids.push_back(brigade->GetID());
        return ids;
    }

    // The brigade of the id while it is in the game and has not broken (a routing brigade is a new one).
    RMBrigade* Standing(uint32_t id) const
    {
        RMBrigade* brigade = Game().FindBrigadeById(id);
        return brigade != nullptr && !brigade->deleted ? brigade : nullptr;
    }

    // As the world scene lists a brigade whose units it shows in the 3-D view: made, listed and seen, so that
    // nothing lets its units go while the brigade is watched.
    static void ShowInView(RMBrigade& brigade)
    {
        brigade.Cache();
        brigade.viewLevel = 1;
        brigade.viewState = 2;
        for (const RMBrigade::UnitEntry& entry : brigade.units)
            if (RMEntityUnit* unit = entry.Live())
                unit->visible = 1;
    }
};
