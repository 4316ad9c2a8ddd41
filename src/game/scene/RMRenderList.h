// RMRenderList: the world scene's render objects and the per-shader lists that keep them in grouped draw order, and the buff-icon list.
#pragma once

#include "vx5/types/VX5Colour.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

class RMEntityBuffType;
class VX5EntityMesh;
class VX5Shader;

// The third callback argument of a render object: four 32-bit values held inside it, so that
// filing an object allocates no record of its own. The unit slots keep the squared camera
// distance as a float in the first value and a tag in the second.
struct RenderRecord
{
    std::array<uint32_t, 4> values{};

    static RenderRecord Distance(float distanceSquared, uint32_t tag);
    float GetDistance() const;
};

// Draws one render object: (a, b, the pass's shader, c).
using RenderCallback = void (*)(void* a, VX5EntityMesh* b, VX5Shader* shader, const RenderRecord& c);

// One thing to draw with one scene shader. key1 and key2 are the grouping keys (callers pass
// the texture and the mesh or its render data); the pass mask says which special passes draw it
// (1 reflection, 2 refraction).
struct RenderObject
{
    VX5Shader* shader = nullptr;
    uintptr_t key1 = 0;
    uintptr_t key2 = 0;
    RenderCallback callback = nullptr;
    void* a = nullptr;
    VX5EntityMesh* b = nullptr;
    RenderRecord c;
    uint32_t passMask = 0;

    // callback(a, b, shader, c); nothing without a callback.
    void Draw(VX5Shader* passShader) const;
};

// What the unit slots group a unit's objects by: its type, the texture variant entry its variant
// index chooses, its current and next animation and the animation time.
struct RenderUnitPose
{
    const void* type = nullptr;
    const void* variant = nullptr;
    const void* currentAnimation = nullptr;
    const void* nextAnimation = nullptr;
    float animationTime = 0.0f;
};
// Reads the pose of the unit that is a unit slot's first callback argument.
using RenderUnitPoseReader = RenderUnitPose (*)(const void* unit);

/*
 One render list: the render objects of one shader slot in draw order; the list owns them.
 Insertion keeps alike objects together so that consecutive draws change little state:
 - general slots group by key2, and within a key2 group put an object before the first member
   with the same key1, else at the end of the group;
 - unit slots (InsertUnit) group by unit type, then texture variant, and put a unit before a
   member of the same type and variant in the same animations whose animation time is within
   0.05.
 An object that finds no place is appended.
 Emptying keeps the nodes aside and filing takes them back, so that a frame no larger than the
 largest before allocates nodes only for the groups it has not seen in the frames before.
 General slots find their place through an index of the groups, in constant time; a list that
 has also taken units falls back to walking the list. Unit slots start at the first run of the
 unit's type and variant (or the last member of its type) through an index of their own and walk
 that run only; a list that holds both kinds walks the whole list (InsertUnitByWalk), which gives
 the same order.
*/
class RenderList
{
public:
    using Objects = std::list<RenderObject>;
    // Units in the same animations this close in time share a place.
    static constexpr float PoseTimeTolerance = 0.05f;

    void Insert(const RenderObject& object);
    void InsertUnit(const RenderObject& object, RenderUnitPoseReader readPose);
    // InsertUnit by walking the whole list from its front.
    void InsertUnitByWalk(const RenderObject& object, RenderUnitPoseReader readPose);
    // Calls each object in list order with the pass's shader, skipping objects whose mask shares
    // no bit with passMask when passMask is not 0.
    void Draw(VX5Shader* shader, uint32_t passMask = 0) const;
    void Clear();

    const Objects& GetObjects() const { return m_objects; }
    size_t GetCount() const { return m_objects.size(); }

private:
    // The object placed before at (a spare node when there is one); answers its node.
    Objects::iterator Place(Objects::const_iterator at, const RenderObject& object);
    // Insert's walk of the list, for a list that also holds units.
    void InsertByWalk(const RenderObject& object);

    // Whether a unit in this pose shares a place with one in the other.
    static bool SharesPlace(const RenderUnitPose& pose, const RenderUnitPose& other);

    struct KeyPair
    {
        uintptr_t key2;
        uintptr_t key1;
        bool operator==(const KeyPair&) const = default;
    };
    struct KeyPairHash
    {
        size_t operator()(const KeyPair& keys) const
        {
            return std::hash<uintptr_t>()(keys.key2) ^ (std::hash<uintptr_t>()(keys.key1) * 0x9E3779B97F4A7C15ull);
        }
    };

    // Nodes of the list by key. Emptying the list only makes the entries stale, so that a frame of the keys seen
    // before allocates nothing; the entries are dropped for good once most of them have gone unused a frame.
    template <class Key, class Hash = std::hash<Key>> class NodeIndex
    {
    public:
        // The node set under the key since the last reset, or null.
        Objects::iterator* Find(const Key& key)
        {
            const auto entry = m_entries.find(key);
            return entry != m_entries.end() && entry->second.stamp == m_stamp ? &entry->second.node : nullptr;
        }
        void Set(const Key& key, Objects::iterator node)
        {
            Entry& entry = m_entries[key];
            m_setSinceReset += entry.stamp != m_stamp ? 1 : 0;
            entry = Entry{node, m_stamp};
        }
        void Reset()
        {
            if (m_entries.size() > 2 * m_setSinceReset + StaleEntriesKept)
                m_entries.clear();
            m_setSinceReset = 0;
            ++m_stamp;
        }

    private:
        static constexpr size_t StaleEntriesKept = 64;
        struct Entry
        {
            Objects::iterator node;
            uint64_t stamp = 0;
        };
        std::unordered_map<Key, Entry, Hash> m_entries;
        size_t m_setSinceReset = 0;
        uint64_t m_stamp = 1;
    };

    Objects m_objects;
    // Nodes of objects cleared away, for reuse.
    Objects m_spare;
    // The last node of each key2 group, and the first node of each key1 run inside its group.
    NodeIndex<uintptr_t> m_groupEnds;
    NodeIndex<KeyPair, KeyPairHash> m_runStarts;
    // Set when units were filed since the last emptying: the index then does not describe the list.
    bool m_holdsUnits = false;
    // The units' index: the first node of the first run of each (type, variant), and the last
    // node of each type. It describes the list while the list has held units only.
    NodeIndex<KeyPair, KeyPairHash> m_unitRunStarts;
    NodeIndex<uintptr_t> m_unitTypeEnds;
    bool m_unitIndexValid = true;
};

/*
 The buff icons the world scene draws over units in a frame: the objects append the screen
 squares of their buff icons and the scene draws and empties the list. A square lies at a corner
 (in screen heights) with its side, its colour and the rectangle of the buff type's icon texture.
*/
class RMRenderList
{
public:
    struct IconSquare
    {
        const RMEntityBuffType* buffType = nullptr;
        VX5Vector corner;
        float side = 0.0f;
        VX5Colour colour;
        // Left, top, right, bottom in the icon texture.
        float textureRect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    void AddIconSquare(const IconSquare& square) { m_iconSquares.push_back(square); }
    const std::vector<IconSquare>& GetIconSquares() const { return m_iconSquares; }
    void Clear() { m_iconSquares.clear(); }

private:
    std::vector<IconSquare> m_iconSquares;
};
