// VX5EntityGUIScrollBarType: the base of the scroll bar types: class id "GSCR" and the frames and buttons
// every scroll bar is built from.
#pragma once

#include "vx5/Entities/VX5EntitySpec.h"
#include "vx5/GUI/VX5EntityGUIElementType.h"

#include <array>
#include <cstddef>
#include <string>

/*
 A scroll bar is a trough and a thumb, each drawn as one of five nine-part frames (one per state:
 normal, pressed, lit, pressed-lit, disabled), and two buttons, "advance" (down or right) and
 "recede" (up or left). The definition names all twelve: "troughnormal", "troughpressed",
 "troughlit", "troughpressedlit", "troughdisabled", the five "thumb..." keys likewise, "advance"
 and "recede", each an entity specification. A part whose key is absent is not made: the bar
 leaves it out of its layout, its input and its drawing (a bar without a thumb cannot be
 dragged, one without buttons does not step).

 No prototype builds this type itself; the vertical and horizontal types derive from it and
 make their own scroll bars. Main thread only.
*/
class VX5EntityGUIScrollBarType : public VX5EntityGUIElementType
{
public:
    static constexpr uint32_t ClassId = VX5FourCC("GSCR");
    static constexpr size_t StateCount = 5;

    VX5EntityGUIScrollBarType(VX5App* application, VX5ConfigNode* node);

    VX5EntityBase* CreateEntity() override = 0;
    bool IsKindOf(uint32_t classId) const override;

    // The frame of each state, indexed by state.
    const std::array<VX5EntitySpec, StateCount>& GetTroughSpecs() const { return m_trough; }
    const std::array<VX5EntitySpec, StateCount>& GetThumbSpecs() const { return m_thumb; }
    const VX5EntitySpec& GetAdvanceSpec() const { return m_advance; }
    const VX5EntitySpec& GetRecedeSpec() const { return m_recede; }

private:
    static void ReadSpec(VX5ConfigNode& node, const std::string& key, VX5EntitySpec& spec);

    std::array<VX5EntitySpec, StateCount> m_trough;
    std::array<VX5EntitySpec, StateCount> m_thumb;
    VX5EntitySpec m_advance;
    VX5EntitySpec m_recede;
};
