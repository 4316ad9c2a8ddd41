// Fuzz target: the two tip files read into a tip manager with the sample game's string table load their
// tips or raise their errors (an unknown tip, a missing string), and every tip they give can be shown.
#include "GameFuzzApp.h"
#include "game/app/RMApp.h"
#include "game/frontend/RMTipManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNotice.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5LanguageNames.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The running game whose string table is the sample game's; the bytes before the first NUL of an
// input are the tutorial tips, the rest the loading tips.
class TipFuzzApp : public GameFuzzApp
{
public:
    TipFuzzApp() : GameFuzzApp("quendral-tip-fuzz-")
    {
        VX5Language& table = VX5Language::FindTable(VX5LanguageGameTable);
        table.RegisterNames(VX5GameStrings::Names, VX5MakeNameCodes(VX5GameStrings::Names));
        table.LoadLanguageFile(QUENDRAL_GAME_DIR "/Resources/Entities/language.str", "en");
        PlatformSetDebugSink([](const std::string&) {});
        MakeGame();
    }

    void WriteInput(const uint8_t* data, size_t size) const
    {
        const uint8_t* split = std::find(data, data + size, uint8_t{0});
        Write("resources/data/tutorialtips.xnt", data, static_cast<size_t>(split - data));
        const uint8_t* rest = split == data + size ? split : split + 1;
        Write("resources/data/loadingtips.xnt", rest, static_cast<size_t>(data + size - rest));
    }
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
        return 0; // an unknown tip
    }
    catch (const VX5LanguageException&)
    {
        return 0; // a string the table lacks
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
            // A tip string beyond the table's codes.
        }
        catch (const VX5LanguageException&)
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
        catch (const VX5LanguageException&)
        {
            // A loading tip names a string the table lacks.
        }
        catch (const VX5Exception&)
        {
            // Or a name that is no UTF-8 text.
        }
    }
    application.GetGame()->GetNotices().clear();
    return 0;
}
