// RMGUISound: reading a GUI sound record.
#include "game/sound/RMGUISound.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/world/RMSoundKeys.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"

#include <cmath>

// Fills one GUI sound record from its configuration node and turns type names into numbers. Load
// settles the type first because the volume error uses it as an index into the name table, then
// links the group through a sound designer. An absent group or volume leaves that member as it
// was.
bool RMGUISound::Load(VX5ConfigNode* node)
{
    if (node == nullptr)
        return false;
    m_type = TypeFromName(node->GetAttribute("soundtype"));
    if (m_type == NoType)
        VX5_THROW(VX5Exception, L"Error initializing gui sound. Soundtype not recognized.");
    if (node->FirstChild("soundgroup"))
    {
        RMSoundDesigner* designer = m_owner != nullptr ? m_owner->GetSoundDesigner() : nullptr;
        // The owner's designer comes first; the global one serves a record with no owner or whose
        // owner has no designer.
        if (designer == nullptr)
            designer = RMSoundDesigner::GetInstance();
        if (designer == nullptr)
            VX5_THROW(VX5Exception, L"Error initializing gui sound. There is no sound designer for its sound group.");
        const VX5PtrListIterTypes::tracked_iterator<RMSoundGroup> group =
            designer->FindSoundGroup(*node->CurrentChild(), false);
        // An invalid result is no error: the group is not set and loading goes on.
        if (group.IsValid())
            m_soundGroup = group;
    }
    if (node->FirstChild("volumedb"))
    {
        node->ReadChildFloats(&m_volume, 1);
        if (!std::isfinite(m_volume))
            VX5_THROW(VX5Exception, VX5FormatString("Error initializing gui sound '%s'. The value of 'volumedb' is not "
                                                    "a finite number.",
                                                    GUISoundTypeNames[static_cast<size_t>(m_type)]));
    }
    return true;
}

int32_t RMGUISound::TypeFromName(std::string_view text)
{
    return RMGUISoundTypeFromName(text);
}
