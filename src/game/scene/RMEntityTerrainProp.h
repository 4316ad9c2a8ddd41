// RMEntityTerrainProp: a prop standing on the terrain, as far as the running game's collections need it.
#pragma once

#include "game/world/RMWorldObject.h"
#include "vx5/Entities/VX5EntityBase.h"

class RMApp;
class RMEntityTerrainPropType;
class VX5TerrainRecordReader;

// Stands in for the terrain prop until the map's props are built: a world object of kind 13 at a
// position, with the handle of its own entry in the game's terrain-prop list, and the values of its
// map record (scale, heading, height, the reflect and refract flags), which its drawing will use.
// A prop put down during play (a camp's fire) is made by the entity manager from its type and
// placed by its maker; it keeps a state and a timer for it.
class RMEntityTerrainProp : public virtual RMWorldObject, public VX5EntityBase
{
public:
    // A prop of the map or of the AI, made without a type.
    explicit RMEntityTerrainProp(RMApp* application);
    // A prop of the type (made by the entity manager, which counted the use).
    explicit RMEntityTerrainProp(RMEntityTerrainPropType* type);

    bool IsKindOf(uint32_t kind) const override { return kind == KindTerrainProp || RMWorldObject::IsKindOf(kind); }
    uint32_t GetKind() const override { return KindTerrainProp; }
    VX5Vector& GetPosition(VX5Vector& out) const override { return out = m_position; }
    void SetPosition(const VX5Vector& position) { m_position = position; }

    // The map record: from version 46 the object id (taken as the prop's id; one held by another
    // object raises), the position (u, v), the scale (x, y, z), the heading and the height, and
    // from version 47 the reflect and refract flags (a byte each).
    void ReadMapRecord(VX5TerrainRecordReader& in, uint32_t version);
    const float* GetScale() const { return m_scale; }
    float GetHeading() const { return m_heading; }
    float GetHeight() const { return m_height; }
    bool GetReflect() const { return m_reflect; }
    bool GetRefract() const { return m_refract; }

    // The state of a prop that burns for a while, such as a camp's fire: 1 active, 3 ended.
    static constexpr uint32_t StateActive = 1;
    static constexpr uint32_t StateEnded = 3;
    uint32_t GetState() const { return m_state; }
    void SetState(uint32_t state) { m_state = state; }
    // Game days the prop has stood in its state (its maker resets it).
    float GetTimer() const { return m_timer; }
    void SetTimer(float days) { m_timer = days; }
    // Stands it at the map point (x, z), at the height, turned by the angle (radians).
    void Place(float x, float z, float height, float angle)
    {
        m_position = VX5Vector(x, z);
        m_height = height;
        m_heading = angle;
    }

    const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& GetListLink() const { return m_listLink; }
    void SetListLink(const VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp>& link) { m_listLink = link; }

private:
    VX5Vector m_position;
    float m_scale[3] = {1.0f, 1.0f, 1.0f};
    float m_heading = 0.0f;
    float m_height = 0.0f;
    bool m_reflect = false;
    bool m_refract = false;
    uint32_t m_state = StateActive;
    float m_timer = 0.0f;
    VX5PtrListIterTypes::tracked_iterator<RMEntityTerrainProp> m_listLink;
};
