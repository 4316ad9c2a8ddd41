// RMRenderList: grouped insertion of render objects and the list walk.
#include "game/scene/RMRenderList.h"

#include <bit>
#include <iterator>
#include <cmath>

RenderRecord RenderRecord::Distance(float distanceSquared, uint32_t tag)
{
    RenderRecord record;
    record.values[0] = std::bit_cast<uint32_t>(distanceSquared);
    record.values[1] = tag;
    return record;
}

float RenderRecord::GetDistance() const
{
    return std::bit_cast<float>(values[0]);
}

void RenderObject::Draw(VX5Shader* passShader) const
{
    if (callback != nullptr)
        callback(a, b, passShader, c);
}

RenderList::Objects::iterator RenderList::Place(Objects::const_iterator at, const RenderObject& object)
{
    if (m_spare.empty())
        return m_objects.insert(at, object);
    const Objects::iterator node = m_spare.begin();
    *node = object;
    m_objects.splice(at, m_spare, node);
    return node;
}

void RenderList::Clear()
{
    m_spare.splice(m_spare.end(), m_objects);
    m_groupEnds.Reset();
    m_runStarts.Reset();
    m_holdsUnits = false;
    m_unitRunStarts.Reset();
    m_unitTypeEnds.Reset();
    m_unitIndexValid = true;
}

void RenderList::Insert(const RenderObject& object)
{
    if (m_holdsUnits)
    {
        // An object filed by its keys among units may split their runs.
        m_unitIndexValid = false;
        InsertByWalk(object);
        return;
    }
    // The groups lie together, each key1 run inside its group: the object goes before the first
    // member of its run, else after the last member of its group, else at the end.
    const KeyPair keys{object.key2, object.key1};
    if (Objects::iterator* run = m_runStarts.Find(keys))
    {
        *run = Place(*run, object);
        return;
    }
    const Objects::iterator* group = m_groupEnds.Find(object.key2);
    const Objects::iterator placed = Place(group != nullptr ? std::next(*group) : m_objects.end(), object);
    m_groupEnds.Set(object.key2, placed);
    m_runStarts.Set(keys, placed);
}

void RenderList::InsertByWalk(const RenderObject& object)
{
    bool inGroup = false;
    for (auto node = m_objects.begin(); node != m_objects.end(); ++node)
    {
        if (inGroup && node->key2 != object.key2)
        {
            Place(node, object);
            return;
        }
        if (node->key2 == object.key2)
        {
            if (node->key1 == object.key1)
            {
                Place(node, object);
                return;
            }
            inGroup = true;
        }
    }
    Place(m_objects.end(), object);
}

bool RenderList::SharesPlace(const RenderUnitPose& pose, const RenderUnitPose& other)
{
    return other.currentAnimation == pose.currentAnimation && other.nextAnimation == pose.nextAnimation &&
           std::fabs(other.animationTime - pose.animationTime) < PoseTimeTolerance;
}

void RenderList::InsertUnit(const RenderObject& object, RenderUnitPoseReader readPose)
{
    // Objects filed by their keys before the first unit are not in the units' index.
    if (!m_holdsUnits && !m_objects.empty())
        m_unitIndexValid = false;
    m_holdsUnits = true;
    if (!m_unitIndexValid)
    {
        InsertUnitByWalk(object, readPose);
        return;
    }
    // Types lie together, so the walk from the front passes over other types to the unit's own and
    // decides within the first run of its variant there, or at the type's end: start there.
    const RenderUnitPose pose = readPose(object.a);
    const uintptr_t type = reinterpret_cast<uintptr_t>(pose.type);
    const KeyPair key{type, reinterpret_cast<uintptr_t>(pose.variant)};
    if (Objects::iterator* run = m_unitRunStarts.Find(key))
    {
        auto last = *run;
        for (auto node = *run; node != m_objects.end(); ++node)
        {
            const RenderUnitPose other = readPose(node->a);
            if (other.type != pose.type || other.variant != pose.variant)
            {
                // The run ends before the list does: the unit goes before its last member.
                const auto placed = Place(last, object);
                if (last == *run)
                    *run = placed;
                return;
            }
            if (SharesPlace(pose, other))
            {
                const auto placed = Place(node, object);
                if (node == *run)
                    *run = placed;
                return;
            }
            last = node;
        }
        m_unitTypeEnds.Set(type, Place(m_objects.end(), object));
        return;
    }
    // A new variant: before the type's last member when another type follows, else at the end.
    const Objects::iterator* typeEnd = m_unitTypeEnds.Find(type);
    if (typeEnd != nullptr && std::next(*typeEnd) != m_objects.end())
    {
        m_unitRunStarts.Set(key, Place(*typeEnd, object));
        return;
    }
    const auto placed = Place(m_objects.end(), object);
    m_unitTypeEnds.Set(type, placed);
    m_unitRunStarts.Set(key, placed);
}

void RenderList::InsertUnitByWalk(const RenderObject& object, RenderUnitPoseReader readPose)
{
    m_holdsUnits = true;
    // The units' index does not follow what the walk files.
    m_unitIndexValid = false;
    const RenderUnitPose pose = readPose(object.a);
    // The last nodes seen of the unit's type, and of its type and variant.
    auto sameType = m_objects.end();
    auto sameVariant = m_objects.end();
    for (auto node = m_objects.begin(); node != m_objects.end(); ++node)
    {
        const RenderUnitPose other = readPose(node->a);
        if (other.type != pose.type)
        {
            if (sameType != m_objects.end())
            {
                Place(sameType, object);
                return;
            }
            continue;
        }
        sameType = node;
        if (other.variant != pose.variant)
        {
            if (sameVariant != m_objects.end())
            {
                Place(sameVariant, object);
                return;
            }
            continue;
        }
        sameVariant = node;
        if (SharesPlace(pose, other))
        {
            Place(node, object);
            return;
        }
    }
    Place(m_objects.end(), object);
}

void RenderList::Draw(VX5Shader* shader, uint32_t passMask) const
{
    for (const RenderObject& object : m_objects)
    {
        if (passMask != 0 && (object.passMask & passMask) == 0)
            continue;
        object.Draw(shader);
    }
}
