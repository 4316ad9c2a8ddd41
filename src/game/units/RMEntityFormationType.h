// RMEntityFormationType: the base of the formation types, with the spacing keys every formation definition carries.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <string_view>

class RMEntityFormation;

/*
 The settings shared by the box, circle and wedge types, read from the definition node; an absent
 key leaves its default:
   "formationtype"  the formation type id the type fills (1, "Line"); the name is looked up with
                    letter case counting, and a name outside the table gives 0 ("None")
   "mincolspacing"  0.4, the smallest column spacing a resize may choose
   "maxcolspacing"  0.4, the largest column spacing, also that of a new formation
   "rowspaceratio"  1.2, row spacing = column spacing x this ratio
   "random"         two floats (across, along), half-ranges of each slot's random displacement
 The base type makes no entity; the shape types do.
*/
class RMEntityFormationType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("FORM");

    RMEntityFormationType(VX5App* application, VX5ConfigNode* node);

    // The id of a formation type name, letter case counting; 0 for any other text.
    static uint32_t FormationTypeFromName(std::string_view name);

    VX5EntityBase* CreateEntity() override;
    bool IsKindOf(uint32_t classId) const override;
    // A new formation of this type with size count, already laid out; null for the base type.
    // The formation is counted as a use of the type.
    virtual RMEntityFormation* CreateFormation(uint32_t count);

    // A fresh random displacement: along drawn first, then across, each
    // ((rand() mod 200) / 100 - 1) x its half-range (0 for a range of 0 or less).
    void RandomJitter(VX5Vector& jitter) const;

    uint32_t GetFormationType() const { return m_formationType; }
    float GetMinColSpacing() const { return m_mincolspacing; }
    float GetMaxColSpacing() const { return m_maxcolspacing; }
    float GetRowSpaceRatio() const { return m_rowspaceratio; }
    // The half-ranges of the jitter: x across, y along.
    const VX5Vector& GetJitterRange() const { return m_jitterRange; }

protected:
    // The entity manager's creation (one more use), as an entity of the wanted class, or null.
    RMEntityFormation* CreateThroughManager();

private:
    uint32_t m_formationType = 1;
    float m_mincolspacing = 0.4f;
    float m_maxcolspacing = 0.4f;
    float m_rowspaceratio = 1.2f;
    VX5Vector m_jitterRange{0.0f, 0.0f};
};
