// RMCommandWorkSupport: a running game with factions, a game scene, command types of every kind the
// commandable object handles, test holdings with trade nodes, and a path finder, for the tests of commands on
// objects.
#pragma once

#include "game/RMCmdObjectTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMCmdObjectNeutralAnswers.h"
#include "RMCommandTypeSetup.h"
#include "game/objects/RMEntityCommand.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/settlements/RMEntityBuilding.h"
#include "game/settlements/RMTradeNode.h"
#include "game/settlements/RMTradeRoute.h"
#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "support/ScopedLanguageTables.h"
#include "vx5/VX5Language.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A holding at a position with its own trade nodes, a capture work to ask for and a record of its
// captures; its kind may be set (a farm, a mine, a brigade).
class TestHolding : public RMCmdObjectNeutralAnswers<RMCmdObject>
{
public:
    struct CaptureCall
    {
        int32_t faction;
        uint32_t mode;
    };

    TestHolding(RMApp* application, const VX5Vector& position, uint32_t kind = KindHabitation)
        : RMWorldObject(application), RMCmdObjectNeutralAnswers(application), m_position(position),
          m_kind(kind)
    {
    }

    bool IsKindOf(uint32_t kind) const override { return kind == m_kind || RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return m_kind; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    float GetCaptureWork() const override { return captureWork; }
    void Capture(Link&, int32_t captor, uint32_t mode) override { captures.push_back({captor, mode}); }
    // The nearest own node of the kind.
    RMTradeNode* GetTradeNode(const VX5Vector& position, bool water) const override
    {
        RMTradeNode* nearest = nullptr;
        float best = 0.0f;
        for (const auto& node : m_nodes)
        {
            const float distance = VX5Vector::DistanceSquared(node->GetNodePosition(), position);
            if (node->IsWaterNode() == water && (nearest == nullptr || distance < best))
            {
                nearest = node.get();
                best = distance;
            }
        }
        return nearest;
    }
    bool IsConnectedTo(const RMCmdObject* other) const override { return other == connectedTo; }

    // A node of the holding with the id, entered into the game.
    RMTradeNode& AddNode(uint32_t id, bool water, const VX5Vector& position)
    {
        auto node = std::make_unique<RMTradeNode>(GetApplication(), water, position, this);
        node->CheckIDConflict(id);
        node->Register();
        m_nodes.push_back(std::move(node));
        return *m_nodes.back();
    }
    void RemoveNodes() { m_nodes.clear(); }

    float captureWork = 3.0f;
    std::vector<CaptureCall> captures;
    const RMCmdObject* connectedTo = nullptr;

private:
    VX5Vector m_position;
    uint32_t m_kind;
    std::vector<std::unique_ptr<RMTradeNode>> m_nodes;
};

// A building whose stage a demolition watches; a mine when asked.
class TestBuilding : public RMStandaloneBuilding
{
public:
    TestBuilding(RMApp* application, bool mine)
        : RMWorldObject(application), RMStandaloneBuilding(application), m_mine(mine)
    {
    }
    bool IsKindOf(uint32_t kind) const override
    {
        return (m_mine && kind == KindMine) || RMEntityBuilding::IsKindOf(kind);
    }
    void Capture(Link&, int32_t captor, uint32_t mode) override { captures.push_back({captor, mode}); }

    std::vector<TestHolding::CaptureCall> captures;

private:
    bool m_mine;
};

/*
 Factions "red" (the player's), "blue" and "green"; a game scene; the command types below, each
 with the article "Command_Test"; a path finder; and regions of the map made on request. Game days
 pass by PassDays (both the day counter and the game days).
*/
class RMCommandWorkFixture : public RMCmdObjectFixture
{
protected:
    RMCommandWorkFixture() : m_tables({VX5LanguageGameTable})
    {
        static const char* const names[] = {"Command_Test"};
        VX5Language::FindTable(VX5LanguageGameTable).RegisterNames(names, {});
        RMSetUpCommandEntities(*m_application, m_prototype);
        for (const char* type :
             {"capture:capture", "siege:siege", "construct:construct", "destruct:destruct", "camp:camp",
              "bribe:bribe", "execute:execute", "rescue:rescue", "collectcorpses:collectcorpses", "move:move",
              "createtraderoute:createtraderoute"})
            Define(type, "");
        Define("hiddencapture:capture", "<showtargettag>false</showtargettag>");
        for (const char* type : {"returnhome:returnhome", "pickupcargo:pickupcargo", "dropcargo:dropcargo",
                                 "attack:attack", "loot:loot"})
            Define(type, "<showactivetag>true</showactivetag><showtargettag>false</showtargettag>");
        Game().GetGameTime().SetMsecInDay(1000.0f);
        Game().SetPathFinder(std::make_unique<RMPathFinder>(App()));
        m_scene = std::make_unique<RMEntityGameScene>(App());
    }
    ~RMCommandWorkFixture() override { m_scene.reset(); }

    // "name:command" with more definition keys.
    void Define(const std::string& nameAndCommand, const std::string& keys)
    {
        const size_t colon = nameAndCommand.find(':');
        const std::string definition = RMCommandDefinition(
            nameAndCommand.substr(0, colon), nameAndCommand.substr(colon + 1), "Command_Test", keys);
        ASSERT_TRUE(RMDefineCommandType(*m_application, definition)) << definition;
    }
    // A new command of the type, aimed at nothing at the point.
    std::unique_ptr<RMEntityCommand> Command(const std::string& typeName,
                                             const VX5Vector& point = VX5Vector()) const
    {
        return RMEntityCommand::CreateCommand(App(), typeName, nullptr, point, VX5Vector(), false);
    }
    std::unique_ptr<RMEntityCommand> CommandAt(const std::string& typeName, RMCmdObject& target) const
    {
        const RMEntityCommand::TargetLink link = TrackedLink(target);
        return RMEntityCommand::CreateCommand(App(), typeName, &link, VX5Vector(), VX5Vector(), false);
    }
    // A live link to the object through a list the fixture keeps.
    RMEntityCommand::TargetLink TrackedLink(RMCmdObject& object) const
    {
        return RMEntityCommand::TargetLink(m_links.push_back(&object));
    }
    void PassDays(float days) { Game().GetGameTime().Advance(days * 1000.0f); }
    float Day() const { return Game().GetGameTime().GetDay(); }
    // A rectangle region of the map with the flag word, from (x0, y0) to (x1, y1); the map has no
    // terrain, so every point lies in its one world patch.
    void AddRegion(float x0, float y0, float x1, float y1, uint32_t flags)
    {
        if (m_patch == nullptr)
            m_patch = Game().AddWorldPatch(std::make_unique<RMWorldPatch>(nullptr, 0, 0));
        auto region = std::make_unique<RMPathRegion>(nullptr, ++m_regionId);
        region->SetFlags(flags);
        region->SetOutline({VX5Vector(x0, y0), VX5Vector(x1, y0), VX5Vector(x1, y1), VX5Vector(x0, y1)});
        m_patch->GetPathRegions().push_back(Game().AddPathRegion(std::move(region)));
    }
    RMPathFinder& Finder() const { return *Game().GetPathFinder(); }
    // The requests the finder made, oldest first.
    std::vector<RMPathRequest*> Requests() const
    {
        std::vector<RMPathRequest*> requests;
        for (const auto& request : Finder().GetRequests())
            requests.push_back(request.get());
        return requests;
    }
    RMEntityGameScene& Scene() const { return *m_scene; }
    // An active land route from a new node of one holding to a new node of the other, kept by the
    // game; its rates are the caller's to set.
    RMTradeRoute& AdoptLandRoute(TestHolding& from, TestHolding& to)
    {
        const uint32_t first = ++m_nodeId;
        const uint32_t second = ++m_nodeId;
        from.AddNode(first, false, VX5Vector(0.0f, 0.0f));
        to.AddNode(second, false, VX5Vector(1.0f, 0.0f));
        std::vector<RMPathRequest*> none;
        auto made = std::make_unique<RMTradeRoute>(App(), first, second, none, true);
        RMTradeRoute& route = *made;
        Game().AdoptTradeRoute(std::move(made));
        route.state = RMTradeRoute::StateActive;
        return route;
    }

    ScopedLanguageTables m_tables;
    RMEntityCommandPrototype m_prototype;
    std::unique_ptr<RMEntityGameScene> m_scene;
    RMWorldPatch* m_patch = nullptr;
    uint32_t m_regionId = 0;
    uint32_t m_nodeId = 0x20000;
    mutable VX5PtrList<RMCmdObject, VX5PtrListLinkTypes::TrackedLink<RMCmdObject>> m_links{nullptr};
};
