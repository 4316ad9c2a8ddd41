// SoundDesignerLoadItem: the sound designer made once.
#include "game/world/SoundDesignerLoadItem.h"

#include "game/app/RMApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"

#include <new>
#include <string>

int32_t SoundDesignerLoadItem::Step(float* progress)
{
    if (m_application != nullptr && m_application->GetSoundDesigner() == nullptr)
    {
        RMSoundDesigner* designer = new (std::nothrow) RMSoundDesigner();
        if (designer == nullptr)
            VX5_THROW(VX5Exception, L"Could not create sound designer.");
        m_application->SetSoundDesigner(designer);
        // The loading scene switches it on again when it hands over to the game.
        designer->SetBackgroundCaching(false);
        VX5WriteLog("Sound designer created; it has no music composer yet, so no music is precached.");
        if (designer->LoadSoundGroupFile(*m_application))
            VX5WriteLog("Sound groups read: " + std::to_string(designer->GetSoundGroups().size()) + ".");
        else
            VX5WriteLog("Sound groups: the game has no sound group file.");
    }
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}

bool SoundDesignerLoadItem::IsDone()
{
    return m_application == nullptr || m_application->GetSoundDesigner() != nullptr;
}
