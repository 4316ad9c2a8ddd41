// RMHabitation: the common base of every holding of the map, the cities and the countryside buildings.
#pragma once

#include "game/objects/RMCmdObject.h"

#include <string>

/*
 A holding: a commandable world object of kind 5 (and so of kinds 1 and 0) with a proper name,
 which the map file gives it and saved games never hold. It answers none of the commandable
 object's pure operations itself; each holding class does, and says what kind of holding it is
 (GetKindName, from the game's string table).

 Saved state (RMHabitationSerializer.h): only the commandable-object part ("scripttag", "id",
 "faction", "captorfaction"), in the holding's own element, ahead of the holding class's own keys.
*/
class RMHabitation : public RMCmdObject
{
public:
    explicit RMHabitation(RMApp* application) : RMWorldObject(application), RMCmdObject(application) {}

    // The localised name of the holding's kind.
    virtual std::wstring GetKindName() const = 0;

    bool IsKindOf(uint32_t kind) const override
    {
        return kind == KindHabitation || RMCmdObject::IsKindOf(kind);
    }
    uint32_t GetKind() const override { return KindHabitation; }

    // The holding's own name; empty until its map record gives it.
    const std::wstring& GetName() const { return name; }
    void SetName(const std::wstring& text) { name = text; }

    std::wstring name;

protected:
    // The text of an entry of the game's string table, by its name.
    static std::wstring GameText(const char* entryName);
};

// The trade-route pairing test: whether a route may join a and b. False when both lie in the same
// outermost holder or are controlled by different factions; else each must be a fort, a city or a
// building whose type offers a trade node (a brigade, a route or a plain building never pairs).
bool CanLinkByTradeRoute(RMCmdObject& a, RMCmdObject& b);

// The trade-route offer of a holding's context command: "createtraderoute" with error 0 goes into
// out when the holding is controlled by the player (or all is under control) and the first
// selected object, if any, pairs with it; answers whether it was offered.
bool RMOfferTradeRoute(RMCmdObject& holding, ContextCommandRecord& out);
