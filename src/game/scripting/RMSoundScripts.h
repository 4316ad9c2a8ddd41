// RMSoundScripts: the sound channels and the name-or-class choice that the sound and music commands read and write.
#pragma once

#include "vx5/Sound/VX5SoundHandleBase.h"
#include "vx5/types/VX5Serialize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/*
 * The words of the sound and music commands' lines. A sound channel ("all", "music", "objects",
 * "atmos", "gui", "cutscene"; "master" reads as "all" and is written back as "all") is compared
 * exactly; any other word, or a value outside the table when written, raises VX5ScriptException
 * "Unnown Sound Engine" (the spelling the commands have always answered with). The match word
 * "name" or "class" tells whether a list of object sound names is matched against the layers'
 * names or their class names; any other word raises VX5Exception "Neither name nor class
 * specified.".
 */
namespace SoundScripts
{
enum class SoundEngine : int32_t
{
    All = 0,
    Music = 1,
    Objects = 2,
    Atmos = 3,
    GUI = 4,
    Cutscene = 5,
};

// The channel of exactly that name; raises "Unnown Sound Engine".
SoundEngine EngineFromName(const std::string& name);
// The name a channel is written back as; raises "Unnown Sound Engine" outside the table.
const char* EngineName(SoundEngine engine);
// The volume source of a sound played on the channel: the sound designer's source of that
// channel (all and music follow the master volume alone), called with the designer as context.
VX5SoundVolumeCallback EngineVolumeSource(SoundEngine engine);
} // namespace SoundScripts

enum class RMNameClass : int32_t
{
    Name = 0,
    Class = 1,
};

// The rest of a line as object sound names, one a word, appended to names.
void RMReadSoundNames(SerializerKeyList& list, std::vector<std::string>& names);
// Each name as one more word of the line.
void RMAppendSoundNames(std::wstring& line, const std::vector<std::string>& names);

template <>
class VX5BoundSerializer<SoundScripts::SoundEngine> : public VX5BoundSerializerBase<SoundScripts::SoundEngine>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override;
    void DoFromText(const std::wstring& text) override;
};

template <> class VX5BoundSerializer<RMNameClass> : public VX5BoundSerializerBase<RMNameClass>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoToText(std::wstring& text) override;
    void DoFromText(const std::wstring& text) override;
};
