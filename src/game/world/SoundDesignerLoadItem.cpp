// SoundDesignerLoadItem: the sound designer made and initialised once.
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
        RMSoundDesigner* designer = new (std::nothrow) RMSoundDesigner(m_application);
        if (designer == nullptr)
            VX5_THROW(VX5Exception, L"Could not create sound designer.");
        m_application->SetSoundDesigner(designer);
        if (designer->Init() == 0)
            VX5_THROW(VX5Exception, L"Could not initialize sound designer.");
        // The loading music and the first music of the game are ready before the composer's step.
        if (RMMusicComposer* composer = designer->GetComposer())
        {
            if (RMMusicSection* first = composer->FindSection("A"))
                first->CacheSegments(RMMusicIntensityAll);
            if (RMMusicSection* universal = composer->GetUniversalSection())
                universal->CacheSegments(RMMusicIntensityAll);
        }
        // The sound group step loads each group's minimum itself; the loading scene switches the
        // background caching on again when it hands over to the game.
        designer->SetBackgroundCaching(false);
        VX5WriteLog("Sound designer: " + std::to_string(designer->GetRolloffCurves().size()) + " rolloff curves, " +
                    std::to_string(designer->GetSoundGroups().size()) + " sound groups, " +
                    std::to_string(designer->GetEnvSoundCount()) + " environment sounds.");
    }
    if (progress != nullptr)
        *progress = 1.0f;
    return 1;
}

bool SoundDesignerLoadItem::IsDone()
{
    return m_application == nullptr || m_application->GetSoundDesigner() != nullptr;
}
