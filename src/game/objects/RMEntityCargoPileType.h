// RMEntityCargoPileType: the loaded definition of one kind of cargo pile, and the maker of its piles.
#pragma once

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntitySpec.h"

#include <cstdint>

class VX5ConfigNode;

/*
 What a pile of this kind carries (supplies or ore), how much it loses per game day in the open,
 how much cargo one shown item stands for, whether it removes itself when empty, its mesh (whose
 layers are the items in stacking order), its portrait and the article of the game string table
 that names it ("NAME") and describes it ("TOOLTIP").

 A definition is read key by key in the order "tonsperitem", "lossperday", "autodestruct",
 "drawshadowvolume", "article", "portraitslot", "meshent", "cargotype"; an absent key keeps its
 default. "cargotype" is "supplies" or "ore" (case ignored); any other text raises "Unknown cargo
 type: %s" with the value, and an "article" that is no game string raises the string table's error:
 either way no type is made. Without a definition every field keeps its default.
*/
class RMEntityCargoPileType : public VX5EntityBaseType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("PILE");
    static constexpr float DefaultTonsPerItem = 2.0f;

    RMEntityCargoPileType(VX5App* application, VX5ConfigNode* node);

    // A new RMEntityCargoPile of this type; the caller has counted the use (the entity manager does).
    VX5EntityBase* CreateEntity() override;
    // "PILE" and "UNKN".
    bool IsKindOf(uint32_t classId) const override;

    // The string index of the article (0 for none).
    uint32_t GetArticle() const { return m_article; }
    int32_t GetPortraitSlot() const { return m_portraitSlot; }
    // The mesh's class and type names; both empty for none.
    const VX5EntitySpec& GetMeshSpec() const { return m_meshEntity; }
    bool DrawsShadowVolume() const { return m_drawShadowVolume; }
    float GetTonsPerItem() const { return m_tonsPerItem; }
    bool IsAutoDestruct() const { return m_autoDestruct; }
    void SetAutoDestruct(bool autoDestruct) { m_autoDestruct = autoDestruct; }
    float GetLossPerDay() const { return m_lossPerDay; }
    // The cargo slot its piles hold (RMCmdObject::CargoType: 0 supplies, 1 ore).
    int32_t GetCargoType() const { return m_cargoType; }

private:
    void Read(VX5ConfigNode& node);

    uint32_t m_article = 0;
    int32_t m_portraitSlot = 0;
    VX5EntitySpec m_meshEntity;
    bool m_drawShadowVolume = true;
    float m_tonsPerItem = DefaultTonsPerItem;
    bool m_autoDestruct = false;
    float m_lossPerDay = 0.0f;
    int32_t m_cargoType = 0;
};
