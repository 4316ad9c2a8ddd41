// RMPathSampleRegions: the sample campaign's navigation regions and links, read from the map's description into a running game on the patches they lie in, for the drawing tests and benchmarks that need the sample's woods without loading the whole campaign.
#pragma once

#include "game/units/RMPathFinder.h"
#include "game/units/RMPathRegion.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"
#include "support/TestPaths.h"
#include "vx5/3d/VX5TerrainEngine.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

/*
 Reads every "region" (id, flags, points) and "link" (a, b, slot: edge slot of a leads to b) of
 "tools/maps/Korthen_full.xml", the description the sample map is written from, into the game:
 flat patches of 11.52 where the regions lie, each region entered in every patch its box
 touches, the links one-sided as the map reads them, and the forests numbered. What the campaign
 adds on loading (the city bits of the towns' regions) is not there. The patches keep their type
 here, so this outlives nothing of the game's but must live as long as the game's patches are used.
*/
class RMPathSampleRegions
{
public:
    static constexpr uint32_t Samples = 33;
    static constexpr float Spacing = 0.36f;
    static constexpr float PatchSize = 11.52f;

    RMPathSampleRegions(RMGame& game, RMPathFinder* finder) : m_type(nullptr, nullptr)
    {
        auto engine = std::make_unique<VX5TerrainEngine>();
        engine->SetGrid(Samples, Samples, Spacing);
        game.SetTerrainEngine(std::move(engine));
        m_type.SetHeights(std::vector<int32_t>(Samples * Samples, 0), Samples, Samples);
        VX5XMLTree root;
        root.LoadFile((SampleGameDir() / "../tools/maps/Korthen_full.xml").wstring());
        for (const VX5XMLElement* node : root.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child != nullptr && child->GetName() == L"region")
                AddRegion(game, finder, *child);
        }
        for (const VX5XMLElement* node : root.GetChildren())
        {
            const VX5XMLTree* child = node->AsTree();
            if (child == nullptr || child->GetName() != L"link")
                continue;
            RMPathRegion* a = game.FindPathRegionById(static_cast<uint32_t>(Numbers(*child, L"a").at(0)));
            RMPathRegion* b = game.FindPathRegionById(static_cast<uint32_t>(Numbers(*child, L"b").at(0)));
            if (a != nullptr && b != nullptr && a->GetPointCount() >= 3)
                a->SetEdge(static_cast<uint32_t>(Numbers(*child, L"slot").at(0)) % a->GetPointCount(), b);
        }
        game.LinkWorldPatchNeighbours();
        RMPathRegion::NumberForests(game.GetPathRegions());
    }

private:
    static std::vector<double> Numbers(const VX5XMLTree& element, const wchar_t* name)
    {
        const VX5XMLDataAny* value = element.GetAttribute(std::wstring(name));
        if (value == nullptr)
            VX5_THROW(VX5Exception, std::wstring(L"The sample map's description lacks ") + name + L".");
        std::wistringstream text(*value->GetText());
        std::vector<double> numbers;
        for (double number = 0.0; text >> number;)
            numbers.push_back(number);
        return numbers;
    }

    void AddRegion(RMGame& game, RMPathFinder* finder, const VX5XMLTree& element)
    {
        const std::vector<double> coordinates = Numbers(element, L"points");
        std::vector<VX5Vector> points;
        for (size_t k = 0; k + 1 < coordinates.size(); k += 2)
            points.emplace_back(static_cast<float>(coordinates[k]), static_cast<float>(coordinates[k + 1]));
        auto region = std::make_unique<RMPathRegion>(finder, static_cast<uint32_t>(Numbers(element, L"id").at(0)));
        region->SetFlags(static_cast<uint32_t>(Numbers(element, L"flags").at(0)));
        region->SetOutline(points);
        RMPathRegion* added = game.AddPathRegion(std::move(region));
        float x0 = points.at(0).x, x1 = x0, y0 = points.at(0).y, y1 = y0;
        for (const VX5Vector& p : points)
        {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        for (auto row = static_cast<uint32_t>(y0 / PatchSize); row <= static_cast<uint32_t>(y1 / PatchSize); ++row)
            for (auto column = static_cast<uint32_t>(x0 / PatchSize); column <= static_cast<uint32_t>(x1 / PatchSize);
                 ++column)
            {
                RMWorldPatch* patch = game.FindGridCell(column, row);
                if (patch == nullptr)
                {
                    std::unique_ptr<RMWorldPatch> made = m_type.CreateInstance();
                    made->SetGridPosition(static_cast<uint16_t>(column), static_cast<uint16_t>(row));
                    game.AddWorldPatch(std::move(made));
                    patch = game.FindGridCell(column, row);
                }
                patch->GetPathRegions().push_back(added);
            }
    }

    RMWorldPatchType m_type;
};
