// Fuzz target: the two tip files read into a tip manager with the sample game's string table load their
// tips or raise VX5Exception (an unknown tip, a missing string), and every tip they give can be shown.
#include "game/app/RMApp.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
// An application whose loose files are a folder of its own, holding the two tip files, and whose
// game's string table is the sample game's.
class TipFuzzApp
{
public:
    TipFuzzApp() : m_application(std::make_unique<RMApp>(nullptr))
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-tip-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder / "resources" / "data", error);
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("DFLT"));
        m_application->SetFileManager(files);
        m_application->SetGame(new RMGame(m_application.get()));
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table.RegisterNames(VX5GameStrings::Names, VX5MakeNameCodes(VX5GameStrings::Names));
        table.LoadLanguageFile(QUENDRAL_GAME_DIR "/Resources/Entities/language.str", "en");
        PlatformSetDebugSink([](const std::string&) {});
    }
    ~TipFuzzApp()
    {
        // Without its file manager the application writes no settings as it goes.
        m_application->SetFileManager(nullptr);
        m_application.reset();
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // The bytes before the first NUL are the tutorial tips, the rest the loading tips.
    void WriteInput(const uint8_t* data, size_t size) const
    {
        const uint8_t* split = std::find(data, data + size, uint8_t{0});
        Write("tutorialtips.xnt", data, static_cast<size_t>(split - data));
        const uint8_t* rest = split == data + size ? split : split + 1;
        Write("loadingtips.xnt", rest, static_cast<size_t>(data + size - rest));
    }
    RMApp& Application() const { return *m_application; }

private:
    void Write(const char* name, const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "resources" / "data" / name, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::unique_ptr<RMApp> m_application;
    std::filesystem::path m_folder;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TipFuzzApp app;
    app.WriteInput(data, size);
    RMApp& application = app.Application();
    RMTipManager tips(&application);
    try
    {
        tips.Load();
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    RMEntityGameScene scene(&application);
    for (uint32_t number = 0; number < RMTipManager::TutorialTipCount; ++number)
    {
        try
        {
            tips.ShowTip(number);
        }
        catch (const VX5Exception&)
        {
            // A tip string without an article title in the table.
        }
        const RMTipManager::TutorialTip& tip = tips.GetTutorialTip(number);
        if (tip.stringIndex == RMTipManager::NoString && tip.shown)
            std::abort();
    }
    for (size_t k = 0; k < tips.GetLoadingTips().size(); ++k)
    {
        try
        {
            tips.GetNextLoadingTip();
        }
        catch (const VX5Exception&)
        {
            // A loading tip names a string the table lacks.
        }
    }
    application.GetGame()->GetNotices().clear();
    return 0;
}
