// BenchBrigadeWorld: a running game with one brigade type and one land region, for the benchmarks of
// brigades' orders and choices.
#pragma once

#include "../tests/game/objects/RMCommandTypeSetup.h"
#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/brigades/RMBrigadeType.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Language.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The type fights hand to hand; the region is land from -1000 to 1000 both ways. Brigades are
// made of the type in the region, with fresh ids. Debugger output is dropped. The command
// prototype outlives the application, whose entity manager may hold command types of it.
class BenchBrigadeWorld
{
public:
    BenchBrigadeWorld() : m_application(std::make_unique<RMApp>(nullptr))
    {
        PlatformSetDebugSink([](const std::string&) {});
        m_game = new RMGame(m_application.get());
        m_application->SetGame(m_game);
        m_type = std::make_unique<RMBrigadeType>(m_application.get(), nullptr);
        m_type->consts[RMBrigadeType::ConstMeleeDamagePerDay] = 1.0f;
        m_region = std::make_unique<RMPathRegion>(nullptr, 1);
        m_region->SetFlags(RMPathRegion::FlagLand);
        m_region->SetOutline({VX5Vector(-1000.0f, -1000.0f), VX5Vector(1000.0f, -1000.0f),
                              VX5Vector(1000.0f, 1000.0f), VX5Vector(-1000.0f, 1000.0f)});
    }
    ~BenchBrigadeWorld() { m_brigades.clear(); }

    RMBrigade& AddBrigade(int32_t faction, const VX5Vector& at, uint32_t units)
    {
        m_type->IncrementUseCount();
        m_brigades.emplace_back(m_type->CreateInstance());
        RMBrigade& brigade = *m_brigades.back();
        brigade.AssignID(0xFFFF, 0x10000);
        brigade.faction = faction;
        brigade.SetPosition(at);
        brigade.SetRegion(m_region.get());
        brigade.SetUnitCount(units);
        return brigade;
    }

protected:
    // The command entities, and each command type of the list (named by "Command_Bench", with a
    // minimum target distance of 2.0); a failure ends the program.
    void DefineCommandTypes(std::initializer_list<const char*> types)
    {
        static const char* const names[] = {"Command_Bench"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_prototype);
        for (const char* type : types)
            if (!RMDefineCommandType(*m_application, RMCommandDefinition(type, type, "Command_Bench",
                                                                         "<mintargetdist>2.0</mintargetdist>")))
                std::abort();
    }

    RMEntityCommandPrototype m_prototype;
    std::unique_ptr<RMApp> m_application;
    RMGame* m_game = nullptr;
    std::unique_ptr<RMBrigadeType> m_type;
    std::unique_ptr<RMPathRegion> m_region;
    std::vector<std::unique_ptr<RMBrigade>> m_brigades;
};
