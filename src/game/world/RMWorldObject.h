// RMWorldObject: the base of every object of the game world: its id, its update stamps and its terrain light.
#pragma once

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5LooseQuadTree.h"
#include "vx5/types/VX5PtrListIterTypes.h"
#include "vx5/types/VX5Vector.h"
#include "vx5/types/VX5Vector3D.h"

#include <cstdint>

class RMApp;
class RMCmdObject;
class RMGame;
class RMEntityWorldScene;
class RMWorldPatch;
class VX5SoundHandleBase;

/*
 Every object of the game world (brigades, units, cities, buildings, raid nodes, trade routes,
 cargo piles, missiles, turrets, terrain props) derives from this base, always virtually, so that
 an object reaching it through two paths (a brigade is commandable and mobile) holds one part.
 The game's schedulers, the world scene, culling, the sound design and the scripts treat every
 world object alike through its 21 virtual operations, each with a base behaviour.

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
    // The kind of a world object (GetKind, IsKindOf); scripts and quests name kinds by the names
    // of the serializer binding ("worldobj" ... "raidnode"; 5, 20 and 21 have none). No class
    // reports 15 or 18.
    enum WorldObjectType : uint32_t
    {
        KindWorldObject = 0,
        KindCmdObject = 1,
        KindMobileObject = 2,
        KindUnit = 3,
        KindBrigade = 4,
        KindHabitation = 5,
        KindCity = 6,
        KindBuilding = 7,
        KindCargoPile = 8,
        KindFarm = 9,
        KindMine = 10,
        KindFort = 11,
        KindVilla = 12,
        KindTerrainProp = 13,
        KindTradeRoute = 14,
        KindPyre = 15,
        KindShrine = 16,
        KindOutpost = 17,
        KindDepot = 18,
        KindRaidNode = 19,
        KindTurret = 20,
        KindMissile = 21,
    };
    static constexpr uint32_t WorldObjectTypeCount = 22;

    // Bits of the flag word. Those with a key are saved by the subclasses through the bool
    // accessors below; the word itself is never saved whole.
    static constexpr uint32_t FlagRebelling = 0x4;    // "rebelling": a city in rebellion
    static constexpr uint32_t FlagDontRebel = 0x8;    // "dontrebel": a city that never rebels
    static constexpr uint32_t FlagPreviewList = 0x10; // a brigade on the game's preview list
    static constexpr uint32_t FlagNewRecruit = 0x100; // "newrecruit"
    static constexpr uint32_t FlagDefeated = 0x400;   // "defeated"
    static constexpr uint32_t FlagScripted = 0x800;   // "scripted": a brigade under script control
    static constexpr uint32_t FlagBrigadeBuilt = 0x2000;
    static constexpr uint32_t FlagInvulnerable = 0x8000; // "invulnerable": a brigade takes no losses

    // A line a.x + b.z + c = 0 of the world scene's view frustum, seen from above.
    struct Plane2D
    {
        float a = 0.0f;
        float b = 0.0f;
        float c = 0.0f;
    };

    // Stores the application, gives no id and stamps the current time (this class's own
    // ResetUpdateState, never an override). Every class inherits this base virtually, so the
    // most-derived class builds it once.
    explicit RMWorldObject(RMApp* application);
    RMWorldObject(const RMWorldObject&) = delete;
    RMWorldObject& operator=(const RMWorldObject&) = delete;

    // The 21 virtual operations, in their order.
    // Takes the id out of the registry when it is not 0.
    virtual ~RMWorldObject();
    // Clears the view states and the flag word, sets both stamps to 0 and then stamps the current
    // time, so that no time has passed since the last update.
    virtual void ResetUpdateState();
    // True for every kind the object is; the base is kind 0 only.
    virtual bool IsKindOf(uint32_t kind) const { return kind == KindWorldObject; }
    // The object's own kind.
    virtual uint32_t GetKind() const { return KindWorldObject; }
    // A handle of the object's own entry in the game's collection of its kind; empty when it is
    // in none (or there is no game).
    virtual VX5PtrListIterTypes::tracked_iterator<RMWorldObject> GetWorldListLink();
    // The object's periodic update, run by the object schedulers once per turn; nothing here.
    virtual void Update() {}
    // Run every frame while the object is in view; nothing here.
    virtual void Animate() {}
    // True asks for an update every frame instead of round-robin.
    virtual bool TestStateA() const { return false; }
    // True while the object is moving.
    virtual bool TestStateB() const { return false; }
    virtual bool TestStateC() const { return false; }
    // The 2-D position (world x and z); the base stands at (0, 0).
    virtual VX5Vector& GetPosition(VX5Vector& out) const;
    // The position widened by 0.1 on each side (min x, min z, max x, max z).
    virtual VX5LooseQuadTree::Rect GetBoundingRect() const;
    // Whether the object's bounding circle lies wholly behind one of the planes: with r the half
    // diagonal of a square whose side is the larger extent of the bounding rectangle, true at the
    // first plane whose value at the position is below -r. False with no planes.
    virtual bool IsOutsidePlanes(const Plane2D* planes, uint32_t count) const;
    // Files the object's render objects with the world scene (AddRenderObject); nothing here.
    virtual void GetRenderObjects(RMEntityWorldScene&) {}
    virtual void EmptyHookA(uint32_t) {}
    // Lets the render data built for the view go; nothing here.
    virtual void ReleaseResources() {}
    // The world scene calls it when the object leaves the strategy-map view.
    virtual void EmptyHookB() {}
    // The level (0.0 silent to 1.0) of an object-sound layer for this object: silent here.
    virtual float GetSoundLayerLevel(uint32_t) const { return 0.0f; }
    // The object that stands for this one as a target: itself here.
    virtual RMWorldObject* ResolveTarget(uint32_t, uint32_t) { return this; }
    // The 3-D position (x, height, z); (0, 0, 0) here.
    virtual VX5Vector3D& GetPosition3D(VX5Vector3D& out, uint32_t) const;
    // Places a sound handle at the object; the base leaves it where it is and answers true.
    virtual bool PositionSound(VX5SoundHandleBase&) { return true; }
    // The object as a commandable object, or null: null here, itself for every commandable one.
    // Beside the 21 operations: this base is inherited virtually, so without it the way down is a
    // dynamic_cast walking the whole class graph, and the look-ups by id take that way for every
    // target a load names.
    virtual RMCmdObject* AsCmdObject() { return nullptr; }

    // A fresh id of the space (andMask, orMask), never the object's previous one, entered into the
    // registry. Raises "AND mask and OR mask overlap." when the masks share a bit (nothing
    // changed) and "Ran out of ID space!" when every value of the space is taken (the previous id
    // is then no longer registered).
    void AssignID(uint32_t andMask, uint32_t orMask);
    // Takes a stored id: nothing happens when it is the object's own; otherwise the object's id
    // leaves the registry and the stored one enters it. An object that holds the stored id as one
    // drawn from its space (made by code while the stored objects load, such as a mine's ore pile)
    // draws a fresh one of that space and yields it, since drawn ids are scattered and nothing
    // relies on their values. Raises "Conflicting IDs: " and the id when another object holds it
    // as a stored one. Savers bind GetID and this under the key "id".
    void CheckIDConflict(const uint32_t& storedId);
    // The candidate after this one in the space of the AND mask: the mask's bits counted as one
    // binary number whose digits, lowest first, are bits 1 to 31 and then bit 0; the count wraps.
    // Bits outside the mask stay as they are.
    static uint32_t NextIDCandidate(uint32_t candidate, uint32_t andMask);

    // The three view states back to 0.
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
    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    double GetSecondsStamp() const { return m_secondsStamp; }
    float GetDayStamp() const { return m_dayStamp; }

    // The saved flag bits, one getter and setter each.
    bool GetRebelling() const { return HasFlag(FlagRebelling); }
    void SetRebelling(bool on) { SetFlag(FlagRebelling, on); }
    bool GetDontRebel() const { return HasFlag(FlagDontRebel); }
    void SetDontRebel(bool on) { SetFlag(FlagDontRebel, on); }
    bool GetNewRecruit() const { return HasFlag(FlagNewRecruit); }
    void SetNewRecruit(bool on) { SetFlag(FlagNewRecruit, on); }
    bool GetDefeated() const { return HasFlag(FlagDefeated); }
    void SetDefeated(bool on) { SetFlag(FlagDefeated, on); }
    bool GetScripted() const { return HasFlag(FlagScripted); }
    void SetScripted(bool on) { SetFlag(FlagScripted, on); }
    bool GetInvulnerable() const { return HasFlag(FlagInvulnerable); }
    void SetInvulnerable(bool on) { SetFlag(FlagInvulnerable, on); }
    bool HasFlag(uint32_t bit) const { return (m_flags & bit) != 0; }
    void SetFlag(uint32_t bit, bool on) { m_flags = on ? (m_flags | bit) : (m_flags & ~bit); }

    // Written by the world scene while it builds its visible lists; the object's own operations
    // only read them and reset them. The level at which it placed the object this frame (1 or 2,
    // 0 when not in view); 2 placed this frame, 1 in view before but not placed again, 0 out of
    // view; and the same three states for the strategy-map pass.
    uint32_t viewLevel = 0;
    uint32_t viewState = 0;
    uint32_t mapViewState = 0;

private:
    // The game's id registry; raises VX5Exception when there is no running game.
    RMGame& RequireGame() const;
    // Takes the current id out of the registry when it is there under this object.
    void UnregisterID(RMGame& game) const;

    uint32_t m_id = 0;
    // The space the id was drawn from; both 0 while the id is a stored one (or none).
    uint32_t m_idAndMask = 0;
    uint32_t m_idOrMask = 0;
    RMApp* m_application;
    uint32_t m_flags = 0;
    double m_secondsStamp = 0.0;
    float m_dayStamp = 0.0f;
};
