// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the sample game's load-game and save-game scenes, made from its own layouts with their
// fonts, sprites and shaders, draw the saved-game list newest first on their parchment, and a selected saved
// game shows its thumbnail where the layout puts "Screenshot" and its details beside it.
#include "game/frontend/RMLoadGameScene.h"
#include "game/frontend/RMSaveGameScene.h"
#include "game/frontend/RMSavedGameScenesTestSupport.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ImageFiles.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISceneType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5SavedGame.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5ArchiveSystem.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// A square screen: the scenes are one unit wide and high, 512 pixels to the unit.
constexpr int32_t Size = 512;

int32_t Pixel(float units)
{
    return static_cast<int32_t>(units * static_cast<float>(Size));
}

// Where the sample layouts put the controls on a square screen ("load game scene.xnt"): the panel
// 0.9 wide from 0.05, "Files" from 0.08 across and 0.11 down, 0.4 by 0.68; "Screenshot" from 0.52
// across and 0.11 down, 0.3 square; "Details" below it from 0.43, 0.4 by 0.28.
struct Area
{
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};
const Area FilesArea{Pixel(0.08f), Pixel(0.11f), Pixel(0.4f), Pixel(0.68f)};
const Area ScreenshotArea{Pixel(0.52f), Pixel(0.11f), Pixel(0.3f), Pixel(0.3f)};
const Area DetailsArea{Pixel(0.52f), Pixel(0.43f), Pixel(0.4f), Pixel(0.28f)};

// The thumbnails' solid colour, unlike the parchment and every colour of the texts.
constexpr uint8_t ThumbRed = 0x30;
constexpr uint8_t ThumbGreen = 0x90;
constexpr uint8_t ThumbBlue = 0xE0;

bool IsThumbnail(const PlatformRGBA& pixel)
{
    return std::abs(pixel.r - ThumbRed) <= 8 && std::abs(pixel.g - ThumbGreen) <= 8 && std::abs(pixel.b - ThumbBlue) <= 8;
}
// A page's link in the sample's pages: orange, red well above blue.
bool IsLink(const PlatformRGBA& pixel)
{
    return pixel.r > 180 && pixel.g > 90 && pixel.g < 200 && pixel.b < 80;
}
// The dark plain text ("#202020") on the parchment.
bool IsDarkText(const PlatformRGBA& pixel)
{
    return pixel.r < 90 && pixel.g < 90 && pixel.b < 90;
}

template <class Test> int32_t CountIn(const PlatformImage& image, const Area& area, Test test)
{
    int32_t count = 0;
    for (int32_t y = area.top; y < area.top + area.height; ++y)
        for (int32_t x = area.left; x < area.left + area.width; ++x)
            if (test(image.GetPixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y))))
                ++count;
    return count;
}

// The lines of link pixels in the area, top to bottom: for each run of rows that hold link pixels,
// how many it holds (a longer name shows more).
std::vector<int32_t> LinkLines(const PlatformImage& image, const Area& area)
{
    std::vector<int32_t> lines;
    bool inLine = false;
    for (int32_t y = area.top; y < area.top + area.height; ++y)
    {
        const int32_t row = CountIn(image, {area.left, y, area.width, 1}, IsLink);
        if (row > 0 && !inLine)
            lines.push_back(0);
        if (row > 0)
            lines.back() += row;
        inLine = row > 0;
    }
    return lines;
}

/*
 The game's application on a real square display with the sample game's files (its shaders from
 their archive) behind the test's own folder, its font registry, GUI layouts and strings; the
 saved-games folder is the test's own. A scene is made as the title scene makes it and added under
 the root, then frames run until its fade-in has ended.
*/
class RMSavedGameListOnDisplay : public RMSceneOnDisplayFixture
{
protected:
    void SetUp() override
    {
        if (!OpenDisplayOrSkip(Size))
            return;
        // The vertex pool the game makes for the sprites' quads.
        App()->GetResourceManager()->CreateSharedVB(0x102, 1024);
        VX5FileManager& files = *App()->GetFileManager();
        auto* game = new VX5Win32FileSystem(VX5ToWide(SampleGameDir().string()));
        files.Mount(game, 0);
        files.Mount(new VX5ArchiveSystem(game, L"", "resources\\shaders.vxa"), VX5FourCC("SHDR"));
        App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        for (const wchar_t* file : {L"resources\\entities\\gui\\gui elements\\panels.xnt",
                                    L"resources\\entities\\gui\\gui elements\\scroll bars.xnt",
                                    L"resources\\entities\\gui\\dialogs\\message box.xnt",
                                    L"resources\\entities\\gui\\scenes\\load game scene.xnt",
                                    L"resources\\entities\\gui\\scenes\\save game scene.xnt"})
            App()->GetEntityManager()->LoadEntityFile(VX5FileReference(file));
        m_savedGames = fs::path(VX5ToNarrow(files.GetSavedGamesFolder()));
        fs::create_directories(m_savedGames);
    }

    // A saved game with a header naming it, a description of two lines and a solid thumbnail whose
    // alpha is 1, as the game's capture of its screen leaves where the scene wrote no alpha.
    void WriteSavedGame(const std::string& name, int seconds) const
    {
        VX5SavedGame header;
        header.SetText(2, VX5ToWide(name));
        header.SetText(3, L"Normal\nPlayed 0:42");
        header.SetThumbnail(MakePNGFile(MakeSolidTexels(8, 8, ThumbBlue, ThumbGreen, ThumbRed, 0x01)));
        const fs::path file = m_savedGames / (name + ".QuendralSaveGame");
        {
            std::ofstream out(file, std::ios::binary);
            header.Write(out);
            out << "<scenario/>";
        }
        fs::last_write_time(file, fs::file_time_type(std::chrono::seconds(1700000000 + seconds)));
    }

    template <class Scene> Scene& Open(const char* name)
    {
        VX5EntityBase* made =
            App()->GetEntityManager()->AddEntity({.className = name, .typeName = name}, VX5EntityGUISceneType::ClassId);
        auto* scene = dynamic_cast<Scene*>(made);
        EXPECT_NE(nullptr, scene) << name;
        if (scene == nullptr)
        {
            delete made;
            throw std::runtime_error(std::string("no scene ") + name);
        }
        scene->SetSize(1.0f, 1.0f);
        EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(scene, std::string(), 0.5f));
        // The fade-in takes a second of frames.
        for (int frame = 0; frame < 12; ++frame)
            App()->Think(100.0f);
        return *scene;
    }

    PlatformImage Frame() const
    {
        App()->Think(16.0f);
        App()->Draw(16.0f);
        PlatformImage image;
        EXPECT_EQ(PlatformResultOk, App()->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        return image;
    }

    ScopedSampleGameStrings m_strings;
    fs::path m_savedGames;
};

TEST_F(RMSavedGameListOnDisplay, LoadSceneShouldDrawTheListNewestFirstAndTheSelectionsThumbnail)
{
    // The newest has the longest name: the first line holds the most link pixels.
    WriteSavedGame("v", 10);
    WriteSavedGame("Wmmmmmmmwm", 30);
    WriteSavedGame("mmmm", 20);
    RMLoadGameScene& scene = Open<RMLoadGameScene>("RMLoadGameScene");
    ASSERT_EQ((std::vector<std::wstring>{L"Wmmmmmmmwm", L"br", L"mmmm", L"br", L"v"}), RMSavedGameRows(scene));

    const PlatformImage before = Frame();
    const std::vector<int32_t> lines = LinkLines(before, FilesArea);
    ASSERT_EQ(3u, lines.size()) << "one line of link pixels per saved game";
    EXPECT_GT(lines[0], lines[1]);
    EXPECT_GT(lines[1], lines[2]);
    EXPECT_EQ(0, CountIn(before, ScreenshotArea, IsThumbnail)) << "nothing selected yet";
    EXPECT_EQ(0, CountIn(before, DetailsArea, IsDarkText));

    RMClickSavedGameRow(scene, L"mmmm");
    const PlatformImage after = Frame();
    // The 8 x 8 thumbnail stretched over the sprite: most of its square in the thumbnail's colour.
    EXPECT_GT(CountIn(after, ScreenshotArea, IsThumbnail), ScreenshotArea.width * ScreenshotArea.height * 3 / 4);
    EXPECT_GT(CountIn(after, DetailsArea, IsDarkText), 50) << "the name and the two lines of the description";
    EXPECT_EQ(0, CountIn(after, FilesArea, IsThumbnail));
}

TEST_F(RMSavedGameListOnDisplay, SaveSceneShouldDrawTheNewSavedGameRowAboveTheList)
{
    WriteSavedGame("v", 10);
    RMSaveGameScene& scene = Open<RMSaveGameScene>("RMSaveGameScene");
    ASSERT_EQ((std::vector<std::wstring>{L"new", L"br", L"v"}), RMSavedGameRows(scene));
    const std::vector<int32_t> lines = LinkLines(Frame(), FilesArea);
    ASSERT_EQ(2u, lines.size());
    EXPECT_GT(lines[0], lines[1]) << "\"New saved campaign\" above \"v\"";
}
} // namespace

TEST(RMSavedGameListOnVirtualDisplay, ShouldPassTheSavedGameListDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the saved-game list drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The saved-game list is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMSavedGameListOnDisplay.*"));
}
