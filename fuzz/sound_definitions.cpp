// Fuzz target of the sound definition files: the input as one of the six files (its first byte picks which) loaded into a sound designer that holds the sample game's curves and groups; the groups it then holds are saved and must read back.
#include "GameFuzzApp.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5SoundManager.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// The files in the order the first byte names them, and where the designer reads each.
const char* const Files[] = {"Resources/Sounds/RolloffCurves.xnt", "Resources/Sounds/SoundsGroups.xnt",
                             "Resources/Sounds/gui sounds.xnt",    "Resources/Sounds/composer.xnt",
                             "Resources/Sounds/object sounds.xnt", "Resources/Sounds/atmos sounds.xnt"};
constexpr size_t FileCount = sizeof(Files) / sizeof(Files[0]);

void Check(bool condition, const char* what)
{
    if (!condition)
    {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// A fresh copy of the sample sound design, with a designer holding its curves and groups.
void Prepare(GameFuzzApp& app)
{
    std::error_code error;
    const std::filesystem::path sounds = app.Folder() / "Resources" / "Sounds";
    std::filesystem::remove_all(sounds, error);
    std::filesystem::copy(std::filesystem::path(QUENDRAL_GAME_DIR) / "Resources" / "Sounds", sounds,
                          std::filesystem::copy_options::recursive, error);
    auto* designer = new RMSoundDesigner(&app.Application());
    app.Application().SetSoundDesigner(designer);
    designer->LoadRolloffCurves();
    designer->LoadSoundGroups(false);
}

void Load(RMSoundDesigner& designer, size_t file)
{
    switch (file)
    {
    case 0:
        designer.LoadRolloffCurves();
        break;
    case 1:
        designer.LoadSoundGroups(true);
        break;
    case 2:
        designer.LoadGUISounds(false);
        break;
    case 3:
        designer.Init();
        break;
    case 4:
        designer.LoadObjectSounds(true);
        break;
    default:
        designer.LoadEnvironmentSounds(true);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameFuzzApp app("quendral-fuzz-sounds-");
    if (app.Application().GetSoundManager() == nullptr)
        app.Application().SetSoundManager(new VX5SoundManager(&app.Application()));
    if (size == 0)
        return 0;
    Prepare(app);
    RMSoundDesigner& designer = *app.Application().GetSoundDesigner();
    const size_t file = data[0] % FileCount;
    app.Write(Files[file], data + 1, size - 1);
    try
    {
        Load(designer, file);
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    for (auto it = designer.GetSoundGroups().begin(); it != designer.GetSoundGroups().end(); ++it)
        Check(designer.FindSoundGroup(it->GetName()).IsValid(), "every group is indexed");
    designer.SaveSoundGroupCache();
    try
    {
        designer.LoadSoundGroups(true);
    }
    catch (const VX5Exception&)
    {
        Check(false, "the saved groups read back");
    }
    return 0;
}
