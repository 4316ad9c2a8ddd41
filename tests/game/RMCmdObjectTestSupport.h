// RMCmdObjectTestSupport: a plain commandable object and a running game with three factions, for the tests of commandable objects.
#pragma once

#include "game/RMGameTestSupport.h"
#include "game/factions/RMEntityFaction.h"
#include "game/objects/RMBaseAnswersPile.h"
#include "support/AITestWorld.h"
#include "vx5/VX5StringUtils.h"

#include <memory>
#include <vector>

// A commandable object that answers for the commandable-object kinds alone and counts its hooks.
class PlainCmdObject : public RMBaseAnswersPile
{
public:
    explicit PlainCmdObject(RMApp* application) : RMWorldObject(application), RMBaseAnswersPile(application)
    {
    }
    bool IsKindOf(uint32_t kind) const override { return RMCmdObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return RMCmdObject::GetKind(); }
    uint32_t GetStatusIconCount() const override { return statusLines; }
    void OnDiscovered() override { ++discoveries; }
    void OnFogStateChanged() override { ++fogChanges; }
    void BuildOutline() override { ++outlinesBuilt; }
    void UpdateCommandState() override { ++commandUpdates; }
    bool ShowsCommandTag() const override { return showsTag; }
    void RemoveGeneral(uint32_t objectId) override { removedGenerals.push_back(objectId); }

    uint32_t statusLines = 0;
    uint32_t discoveries = 0;
    uint32_t fogChanges = 0;
    uint32_t outlinesBuilt = 0;
    uint32_t commandUpdates = 0;
    bool showsTag = false;
    std::vector<uint32_t> removedGenerals;
};

// Factions "red" (the player's, index 0), "blue" and "green", each with its own colour.
class RMCmdObjectFixture : public RMGameFixture
{
protected:
    RMCmdObjectFixture()
    {
        AddFaction("red", VX5Colour(1.0f, 0.0f, 0.0f, 1.0f));
        AddFaction("blue", VX5Colour(0.0f, 0.0f, 1.0f, 1.0f));
        AddFaction("green", VX5Colour(0.0f, 1.0f, 0.0f, 1.0f));
    }

    void AddFaction(const char* name, const VX5Colour& colour)
    {
        AIDefineFactionType(*App(), name,
                            VX5FormatString("<article>Wardens</article><guicolour type=\"stringlist\">%g, %g, %g, %g</guicolour>",
                                            colour.r, colour.g, colour.b, colour.a));
        AIAddFaction(*App(), Game(), name);
    }

    AIFactionStrings m_factionStrings;
};
