// RMEntityFormationCircleType: the circle formation type ("formationcircle", class id "FCRL") and its ring keys.
#pragma once

#include "game/units/RMEntityFormationType.h"

/*
 Besides the shared keys: "maxangle" (6.28338 radians: the arc each ring may fill, centred on the
 front or the back), "minradius" (0: the least inner radius), "minrows" (0: one unit at the
 centre first; 1, 2, 3 or more: an inner radius that fits the units into about that many rings),
 "faceoutwards" (true: the arc lies ahead and units face away from the centre; false: behind,
 facing the centre), "faceforwards" (false: ring units face along their radius; true: all face
 forwards) and "centerformation" (false: shifted so the front lies half a row spacing behind the
 origin; true: the ring centre stays at the origin).
*/
class RMEntityFormationCircleType : public RMEntityFormationType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("FCRL");

    RMEntityFormationCircleType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // Created through the entity manager, then Resize(0, 0).
    RMEntityFormation* CreateFormation(uint32_t count) override;

    float GetMaxAngle() const { return m_maxangle; }
    float GetMinRadius() const { return m_minradius; }
    uint32_t GetMinRows() const { return m_minrows; }
    bool FacesOutwards() const { return m_faceoutwards; }
    bool FacesForwards() const { return m_faceforwards; }
    bool IsCentered() const { return m_centerformation; }

private:
    float m_maxangle = 6.28338f;
    float m_minradius = 0.0f;
    uint32_t m_minrows = 0;
    bool m_faceoutwards = true;
    bool m_faceforwards = false;
    bool m_centerformation = false;
};
