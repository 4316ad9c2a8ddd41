// Fuzz target: a saved game's "quest" element, with the objective files it names, loads and links or is refused with a clear error; what loads saves and reads back the same, and the objective files are never written.
#include "FuzzDocument.h"
#include "GameFuzzApp.h"
#include "game/app/RMApp.h"
#include "game/quests/RMQuestManager.h"
#include "game/world/RMGame.h"
#include "platform/PlatformDebugOutput.h"
#include "vx5/VX5Exception.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The parts of an input are separated by NUL bytes: the first is the "quest" element (text XML or
// Fast Infoset), each further one an objective file "resources/data/quests/<n>.xml" (n from 1),
// which the element may name.
class QuestFuzzApp : public GameFuzzApp
{
public:
    QuestFuzzApp() : GameFuzzApp("quendral-quest-fuzz-")
    {
        PlatformSetDebugSink([](const std::string&) {});
        MakeGame();
    }

    static std::string FileName(size_t number) { return "resources/data/quests/" + std::to_string(number) + ".xml"; }
    std::string Read(const std::string& relative) const
    {
        std::ifstream in(Folder() / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

std::string SavedText(const RMQuestManager& quests)
{
    VX5XMLTree saved(L"quest");
    quests.Save(saved);
    std::ostringstream out;
    saved.WriteText(out, "");
    return out.str();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuestFuzzApp app;
    static bool folderMade = false;
    if (!folderMade)
        std::filesystem::create_directories(app.Folder() / "resources" / "data" / "quests");
    folderMade = true;

    std::vector<std::string> parts(1);
    for (size_t i = 0; i < size; ++i)
        if (data[i] == 0)
            parts.emplace_back();
        else
            parts.back().push_back(static_cast<char>(data[i]));
    for (size_t number = 1; number < parts.size(); ++number)
        app.Write(QuestFuzzApp::FileName(number), reinterpret_cast<const uint8_t*>(parts[number].data()),
                  parts[number].size());

    VX5XMLTree element;
    if (!FuzzReadDocument(reinterpret_cast<const uint8_t*>(parts[0].data()), parts[0].size(), element))
        return 0;
    RMQuestManager& quests = app.Game().GetQuestManager();
    quests.Clear();
    bool loaded = true;
    try
    {
        quests.Load(element);
    }
    catch (const std::exception& error)
    {
        // A refusal says what went wrong.
        if (std::string(error.what()).empty())
            std::abort();
        loaded = false;
    }
    // Reading never writes the files it reads.
    for (size_t number = 1; number < parts.size(); ++number)
        if (app.Read(QuestFuzzApp::FileName(number)) != parts[number])
            std::abort();
    if (!loaded)
    {
        quests.Clear();
        return 0;
    }
    // What loaded saves, and the saved element reads back as the same.
    const std::string saved = SavedText(quests);
    VX5XMLTree again(L"quest");
    quests.Save(again);
    quests.Clear();
    try
    {
        quests.Load(again);
    }
    catch (const std::exception&)
    {
        std::abort();
    }
    if (SavedText(quests) != saved)
        std::abort();
    quests.Clear();
    return 0;
}
