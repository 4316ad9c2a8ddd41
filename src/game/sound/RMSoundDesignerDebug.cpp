// RMSoundDesigner: the debug texts: the music intensity, one object's sounds and one object sound type's sources.
#include "game/sound/RMSoundDesigner.h"

#include "game/app/RMApp.h"
#include "game/sound/RMObjectSoundLayer.h"
#include "game/world/RMSoundKeys.h"
#include "game/world/RMWorldObject.h"
#include "vx5/Sound/VX5Sound.h"
#include "vx5/Sound/VX5SoundActionBase.h"
#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/VX5SoundManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileSystem.h"

#include <cmath>

namespace
{
// Returns string literals, so the pointer stays valid after the call and can go straight into a
// "%s". A layer kind without a case here gets an empty prefix, which leaves the source's line
// readable without a marker.
const char* KindPrefix(const RMObjectSoundLayerBase& layer)
{
    switch (layer.GetKind())
    {
    case RMObjectSoundLayerBase::KindLooping:
        return "L: ";
    case RMObjectSoundLayerBase::KindPeriodic:
        return "R: ";
    case RMObjectSoundLayerBase::KindQueued:
        return "S: ";
    default:
        return "";
    }
}

const char* ActionName(const VX5SoundActionBase& action)
{
    // Only play and stop are told apart; an action of whatever other type reads "Fade".
    switch (action.GetType())
    {
    case VX5SoundActionTypePlay:
        return "Play";
    case VX5SoundActionTypeStop:
        return "Stop";
    default:
        return "Fade";
    }
}

// The bare file name of the request's group's first sound, "None" without one, "default file"
// without a group.
std::string RequestFile(const RMObjectSoundRequest& request, VX5SoundManager* sounds)
{
    if (request.soundGroup == nullptr)
        return "default file";
    const std::vector<SoundGroupEntry>& entries = request.soundGroup->GetSounds();
    // Only the first entry stands for the group, even when it holds several sounds. The manager is
    // tested because the callers pass null when there is no application, and the answer is then
    // "None", as for an empty group.
    const VX5Sound* sound = entries.empty() || sounds == nullptr ? nullptr
                                                                 : sounds->GetSoundByIndex(entries.front().soundId, false);
    return sound != nullptr ? VX5FileSystem::GetFileName(sound->GetPath()) : "None";
}

// The requests and playbacks of an instance, indented by indent spaces, the actions of the
// playbacks' handles by actionIndent spaces.
void AppendSources(std::string& text, const RMObjectSoundInstance& instance, VX5SoundManager* sounds, size_t indent,
                   size_t actionIndent)
{
    const std::string pad(indent, ' ');
    const std::string actionPad(actionIndent, ' ');
    // A request has no handle yet, so its line shows the start time, cut to a whole number, and a
    // file name taken from its group instead of a handle's name and volume.
    for (const RMObjectSoundRequest& request : instance.GetRequests())
        text += pad + VX5FormatString("Queued:%d, %s\n", static_cast<int32_t>(request.startTime),
                                      RequestFile(request, sounds).c_str());
    for (const std::unique_ptr<RMObjectSoundPlayback>& playback : instance.GetPlaybacks())
    {
        VX5SoundHandleBase* handle = playback->GetHandle();
        // The name, volume and actions all come from the handle, so a playback without one adds no
        // line.
        if (handle == nullptr)
            continue;
        std::string name;
        handle->GetName(name);
        text += pad + VX5FormatString("%s%s (%.1fdB)\n", KindPrefix(*playback->GetLayer()), name.c_str(),
                                      static_cast<double>(handle->GetVolume()));
        for (const std::unique_ptr<VX5SoundActionBase>& action : handle->GetActions())
            text += actionPad + VX5FormatString("%d %s\n", static_cast<int32_t>(action->GetTime()), ActionName(*action));
    }
}
} // namespace

std::string RMSoundDesigner::GetIntensityText() const
{
    // Both figures are state of UpdateMusicIntensity, which recomputes them about once a second,
    // so the line can stand still for many frames. The activity counts attack lights as 1 and
    // visibility lights as 0.5: two of the first and one of the second show as 2.5.
    return VX5FormatString("Intensity: %.1f, Last Activity: %.1f\n", static_cast<double>(m_intensity),
                           static_cast<double>(m_lastActivity));
}

std::string RMSoundDesigner::DumpPlayingSounds(RMWorldObject& object) const
{
    VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    // Without a sound manager the distances are measured from a default-constructed vector, so the
    // text can still be built.
    const VX5Vector3D listener = sounds != nullptr ? sounds->GetListenerPosition() : VX5Vector3D();
    VX5Vector3D position;
    object.GetPosition3D(position, 0);
    const float dx = position.x - listener.x;
    const float dz = position.z - listener.z;
    const float distance = std::sqrt(dx * dx + (position.y - listener.y) * (position.y - listener.y) + dz * dz);
    // The flat distance leaves out the height, because the direction below lies in the ground
    // plane only.
    const float flat = std::sqrt(dx * dx + dz * dz);
    // A unit vector in (z, x) order, the map order of the scene's frame. With dz 3 and dx 4 the
    // flat distance is 5 and the direction (0.6, 0.8). An object straight above or below the
    // listener has no direction and gets (0, 0), which avoids a division by zero.
    const std::pair<float, float> direction =
        flat > 0.0f ? std::pair<float, float>(dz / flat, dx / flat) : std::pair<float, float>(0.0f, 0.0f);
    // The height handed over is the listener's height above the terrain, using the ground height
    // that the last Think stored. The pair {1, 0} is passed along to CameraDirection together with
    // the application.
    const float scale = RMObjectSound::DistanceScale(direction, RMObjectSound::CameraDirection(m_application, {1.0f, 0.0f}),
                                                     listener.y - m_listenerGroundHeight);
    std::string text = VX5FormatString("ID:%d %.2fkm (x%.2f)\n", static_cast<int32_t>(object.GetID()),
                                       static_cast<double>(distance), static_cast<double>(scale));
    for (int32_t type = 0; type < static_cast<int32_t>(ObjectSoundSlots); ++type)
    {
        const RMObjectSound* sound = GetObjectSound(type);
        // Each object sound type keeps its own instances, so one object can turn up under several
        // types. Types without an instance for it are skipped, and an object with no sounds at all
        // yields just the ID line.
        const RMObjectSoundInstance* instance = sound != nullptr ? sound->FindInstanceOf(&object) : nullptr;
        if (instance == nullptr)
            continue;
        text += VX5FormatString("%s size:%.0f\n", RMObjectSoundTypeName(type), static_cast<double>(instance->GetSize()));
        AppendSources(text, *instance, sounds, 4, 10);
    }
    return text;
}

std::string RMSoundDesigner::DumpObjectSoundType(int32_t type) const
{
    const RMObjectSound* sound = GetObjectSound(type);
    // GetObjectSound answers null for a type outside the slots, so a caller may pass whatever
    // number it likes, and the type name below is looked up only for a type that has a sound.
    if (sound == nullptr || sound->GetInstances().empty())
        return std::string();
    VX5SoundManager* sounds = m_application != nullptr ? m_application->GetSoundManager() : nullptr;
    const float height = (sounds != nullptr ? sounds->GetListenerPosition().y : 0.0f) - m_listenerGroundHeight;
    const std::pair<float, float> camera = RMObjectSound::CameraDirection(m_application, {1.0f, 0.0f});
    std::string text = VX5FormatString("%s (%.2f, %.2f)\n", RMObjectSoundTypeName(type), 0.0,
                                       static_cast<double>(sound->GetAdmissionThreshold()));
    for (const std::unique_ptr<RMObjectSoundInstance>& instance : sound->GetInstances())
    {
        // This test has to come before the object is used below: the line for a live instance
        // reads the object's ID through GetObject. An instance that is no longer live is still
        // listed, so that it can be seen in the text.
        if (!instance->IsLive())
        {
            text += "    Invalid Obj\n";
            continue;
        }
        // DistanceToListener fills this in along with the distance, and the scale in the next line
        // needs it; (0, 0) is the value it starts from.
        std::pair<float, float> direction(0.0f, 0.0f);
        const float distance = sound->DistanceToListener(*instance, nullptr, &direction);
        // The strength is the score times the size: a score of 0.5 at size 40 prints as 20.00.
        text += VX5FormatString("    ID:%d, %.2fkm (x%.2f), size:%.0f, strength:%.2f\n",
                                static_cast<int32_t>(instance->GetObject()->GetID()), static_cast<double>(distance),
                                static_cast<double>(RMObjectSound::DistanceScale(direction, camera, height)),
                                static_cast<double>(instance->GetSize()),
                                static_cast<double>(instance->GetScore() * instance->GetSize()));
        AppendSources(text, *instance, sounds, 8, 12);
    }
    return text;
}
