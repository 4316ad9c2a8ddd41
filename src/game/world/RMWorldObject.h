// RMWorldObject: the base of every object of the game world: its id, its update stamps and its terrain light.
#pragma once

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>

class RMApp;
class RMGame;
class RMWorldPatch;

/*
 Every object of the game world (brigades, units, cities, buildings, raid nodes, trade routes,
 cargo piles, missiles, turrets, terrain props) derives from this base.

 Identity: a 32-bit id, 0 for none, drawn from an id space (AssignID: an AND mask of the bits that
 vary and an OR mask of the bits that are always set) or restored from stored data
 (CheckIDConflict), and entered into the running game's id registry, which keeps ids unique while
 their objects live. The destructor takes the id out again. Ids of 0xFFFF and below come only from
 stored data; nothing may rely on an id's value beyond its uniqueness, as the first candidate of a
 space comes from the object's address.

 Update stamps: the game time's real seconds and game days at the object's last update, from
 which an object updated only now and then learns how much time has passed.

 The game is reached through the application; objects must be destroyed while it still exists.
 Main thread only.
*/
class RMWorldObject
{
public:
    // The kinds the game's look-ups ask for (IsKindOf).
    enum Kind : uint32_t
    {
        KindWorldObject = 0,
        KindCmdObject = 1,
        KindUnit = 3,
        KindBrigade = 4,
        KindCity = 6,
        KindBuilding = 7,
        KindCargoPile = 8,
        KindTerrainProp = 13,
    };

    // Stores the application, gives no id and stamps the current time (ResetUpdateState).
    explicit RMWorldObject(RMApp* application);
    RMWorldObject(const RMWorldObject&) = delete;
    RMWorldObject& operator=(const RMWorldObject&) = delete;
    // Takes the id out of the registry when it is not 0.
    virtual ~RMWorldObject();

    // Clears the render-state words and the flag word, sets both stamps to 0 and then stamps the
    // current time, so that no time has passed since the last update.
    virtual void ResetUpdateState();
    // True for every kind the object is; the base is kind 0 only.
    virtual bool IsKindOf(uint32_t kind) const { return kind == KindWorldObject; }
    // The object's own kind.
    virtual uint32_t GetKind() const { return KindWorldObject; }
    // The 2-D position (world x and z); the base stands at (0, 0).
    virtual VX5Vector& GetPosition(VX5Vector& out) const;
    // Where spatial lists insert the object into their quad tree: the base is a point at its
    // position.
    virtual VX5LooseQuadTree::Rect GetBoundingRect() const;
    // The object's own periodic update; nothing in the base.
    virtual void Update() {}
    // Lets the object's render resources go; nothing in the base.
    virtual void ReleaseResources() {}
    // A handle of the object's own entry in the game's collection of its kind; empty when it is
    // in none (or there is no game).
    virtual VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink();

    // A fresh id of the space (andMask, orMask), never the object's previous one, entered into the
    // registry. Raises "AND mask and OR mask overlap." when the masks share a bit (nothing
    // changed) and "Ran out of ID space!" when every value of the space is taken (the previous id
    // is then no longer registered).
    void AssignID(uint32_t andMask, uint32_t orMask);
    // Takes a stored id: nothing happens when it is the object's own; otherwise the object's id
    // leaves the registry and the stored one enters it. Raises "Conflicting IDs: " and the id when
    // another object holds it.
    void CheckIDConflict(const uint32_t& storedId);
    // The candidate after this one in the space of the AND mask: the mask's bits counted as one
    // binary number whose digits, lowest first, are bits 1 to 31 and then bit 0; the count wraps.
    // Bits outside the mask stay as they are.
    static uint32_t NextIDCandidate(uint32_t candidate, uint32_t andMask);

    // The three render-state words back to 0.
    void ClearRenderState();
    // Both stamps take the game time's current real seconds and game days.
    void StampUpdateTime();
    // Real seconds since the last update, computed in double and rounded to float.
    float GetSecondsSinceUpdate() const;
    // Game days since the last update.
    float GetDaysSinceUpdate() const;

    // The light colour of the ground at a world position (x, z) on a world patch: ambient plus
    // diffuse times the light falling on the terrain normal there, times 0.8, and alpha 0.75 where
    // the patch's seasonal mask marks the season of the year, else 1. White for no patch. Writes
    // into out and returns it.
    VX5Colour& GetTerrainLight(VX5Colour& out, const VX5Vector& position, const RMWorldPatch* patch) const;
    // Moves current towards target by at most 2.0 per game day since the last update, component
    // by component. With snap, copies target and answers false. Otherwise answers whether any
    // component differed (and so was written).
    bool BlendTerrainLight(VX5Colour& current, const VX5Colour& target, bool snap) const;

    uint32_t GetID() const { return m_id; }
    RMApp* GetApplication() const { return m_application; }
    // The running game, or null.
    RMGame* GetGame() const;
    const uint32_t* GetRenderState() const { return m_renderState; }
    uint32_t* GetRenderState() { return m_renderState; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    double GetSecondsStamp() const { return m_secondsStamp; }
    float GetDayStamp() const { return m_dayStamp; }

private:
    // The game's id registry; raises VX5Exception when there is no running game.
    RMGame& RequireGame() const;
    // Takes the current id out of the registry when it is there under this object.
    void UnregisterID(RMGame& game) const;

    uint32_t m_id = 0;
    RMApp* m_application;
    uint32_t m_renderState[3] = {};
    uint32_t m_flags = 0;
    double m_secondsStamp = 0.0;
    float m_dayStamp = 0.0f;
};
