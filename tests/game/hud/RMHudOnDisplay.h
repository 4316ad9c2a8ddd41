// RMHudOnDisplay: the sample HUD layout's windows made by code on a game scene that draws nothing else, on a
// real display, for the HUD's drawing tests.
#pragma once

#include "game/RMSampleGUIOnDisplay.h"
#include "game/brigades/RMBrigadeTestSupport.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scene/RMSceneOnDisplaySupport.h"
#include "game/settlements/RMCity.h"
#include "game/world/RMGame.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/ScopedSampleGameStrings.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/files/VX5FileReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Whether the HUD drew anything at the pixel, over the black the scene clears to.
inline bool IsLit(const PlatformRGBA& pixel)
{
    return pixel.r + pixel.g + pixel.b > 60;
}

// The middle of portrait cell (column, row) of the sample sheet (the button texture's 8 x 8 icon grid),
// lit by the alert light (clamped to white) and drawn at that fade over black.
inline PlatformRGBA PortraitColour(uint32_t cell, float fade,
                            const std::array<float, 4>& light = {1.0f, 1.0f, 1.0f, 1.0f})
{
    const auto shade = [fade](uint32_t value, float lit)
    { return static_cast<uint8_t>(std::min(static_cast<float>(value) * lit, 255.0f) * fade + 0.5f); };
    const uint32_t column = cell % 8;
    const uint32_t row = cell / 8;
    return OpaqueRGB(shade(40 + column * 30, light[0]), shade(40 + row * 30, light[1]),
                     shade(230 - (column + row) * 12, light[2]));
}

// The game scene's HUD alone: its windows as the test's set-up leaves them, without the world behind
// them, so that a frame shows what the HUD drew and nothing else.
class RMHudOnlyScene : public RMEntityGameScene
{
public:
    using RMEntityGameScene::RMEntityGameScene;
    uint32_t Initialize() override { return VX5EntityGUIWindow::Initialize(); }
    void Think(float frameTime) override { VX5EntityGUIWindow::Think(frameTime); }
    bool Draw() override { return VX5EntityGUIWindow::Draw(); }
    // The shown HUD panel mask, as the scene's panel placement would leave it.
    void SetPanelsShown(uint32_t mask) { panelsShown = mask; }
};

// A brigade of its own type, for a garrison.
class RMHudHeldBrigade : public RMSelfTypedBrigade
{
public:
    explicit RMHudHeldBrigade(RMApp* application) : RMWorldObject(application), RMSelfTypedBrigade(application) {}
};

// A city "Tarsa" in the game's city list holding brigades of portrait cell 3 (a drawn cell of the
// sample sheet; cell 0 is the empty portrait). It leaves the list when it goes, after its brigades.
class RMHudGarrisonedCity
{
public:
    RMHudGarrisonedCity(RMApp* application, RMGame& game, uint32_t garrison) : m_game(game)
    {
        city = std::make_unique<RMCity>(application);
        city->AssignID(0xFFFF, 0x10000);
        city->name = L"Tarsa";
        m_entry = game.GetCities().Add(city.get(), false);
        for (uint32_t k = 0; k < garrison; ++k)
        {
            auto& brigade = *brigades.emplace_back(std::make_unique<RMHudHeldBrigade>(application));
            brigade.AssignID(0xFFFF, 0x10000);
            brigade.OwnType().portraitslot = 3;
            city->contents.push_back(brigade.GetGameListLink());
            brigade.containerLink = city->GetGameListLink();
        }
    }
    ~RMHudGarrisonedCity()
    {
        brigades.clear();
        if (m_entry.IsValid())
            m_game.GetCities().Remove(m_entry);
    }
    RMHudGarrisonedCity(const RMHudGarrisonedCity&) = delete;
    RMHudGarrisonedCity& operator=(const RMHudGarrisonedCity&) = delete;

    std::unique_ptr<RMCity> city;
    std::vector<std::unique_ptr<RMHudHeldBrigade>> brigades;

private:
    RMGame& m_game;
    RMSpatialObjectList<RMCity>::Handle m_entry;
};

/*
 The game's application on a real display of width x height pixels with the sample game's files,
 the types of the sample HUD layout ("game scene.xnt") and its strings; a HUD-only game scene under
 the root window, as wide as the screen's aspect ratio, with an empty "Items" window over it, into
 which the test adds the layout's windows.
*/
class RMHudOnDisplayFixture : public RMSceneOnDisplayFixture
{
protected:
    // Opens the display (skipping the test where there is none) and makes the scene; answers whether
    // the set-up goes on.
    bool SetUpHud(int32_t width, int32_t height)
    {
        m_height = height;
        if (!OpenDisplayOrSkip(width, height))
            return false;
        RMMountSampleGUI(*App());
        App()->GetEntityManager()->LoadEntityFile(
            VX5FileReference(L"resources\\entities\\gui\\scenes\\game scene.xnt"));
        auto scene = std::make_unique<RMHudOnlyScene>(App());
        m_scene = scene.get();
        EXPECT_EQ(1u, App()->GetRootWindow()->AddChild(std::move(scene), "Game", 0.5f));
        const float aspect = static_cast<float>(width) / static_cast<float>(height);
        m_scene->SetRect(0.0f, 0.0f, aspect, 1.0f);
        m_items = new VX5EntityGUIWindow(App());
        m_scene->AddChild(m_items, "Items", 0.5f);
        m_items->SetRect(0.0f, 0.0f, aspect, 1.0f);
        return !HasFailure();
    }
    // Destroys the scene with its windows (before the objects its panels show go).
    void DestroyHud()
    {
        if (m_scene != nullptr)
            App()->GetRootWindow()->DestroyChild(m_scene);
        m_scene = nullptr;
        m_items = nullptr;
    }
    // A window of the layout's type under "Items".
    void Add(const char* className, const char* typeName, const char* name, float depth)
    {
        auto* window = dynamic_cast<VX5EntityGUIWindow*>(App()->GetEntityManager()->AddEntity(
            {.className = className, .typeName = typeName}, VX5EntityBaseType::ClassId));
        ASSERT_NE(nullptr, window) << typeName;
        m_items->AddChild(window, name, depth);
    }
    // The title page, the title, portrait and status icon groups of the sample layout that the
    // object panels fill, under "Items" (the scene's own panel windows are made afterwards).
    void AddPanelLayoutWindows()
    {
        Add("guipage", "gamescenesmalltext", "DetailsTitle", 0.5f);
        for (const char* group : {"GUITitleIcons", "GUIPortraitIcons", "GUIIcons"})
            Add("guispritegroup", "gamesceneicons", group, 0.5f);
    }
    PlatformImage Frame() const
    {
        App()->Think(16.0f);
        return RMDrawScreen(*App(), 16.0f);
    }
    // GUI units (screen heights) in pixels.
    int32_t Pixel(float units) const { return static_cast<int32_t>(units * static_cast<float>(m_height)); }
    // The pixels of the area in units that pass the test; the area is expected inside the screen.
    int32_t CountIn(const PlatformImage& image, float left, float top, float width, float height,
                    const std::function<bool(const PlatformRGBA&)>& test) const
    {
        const PixelArea area{Pixel(left), Pixel(top), Pixel(width), Pixel(height)};
        EXPECT_GE(area.left, 0) << "an area inside the screen";
        EXPECT_LE(area.left + area.width, static_cast<int32_t>(image.GetWidth()))
            << "an area inside the screen";
        EXPECT_LE(area.top + area.height, static_cast<int32_t>(image.GetHeight()))
            << "an area inside the screen";
        return CountPixelsIn(image, area, test);
    }

    // The pixels of the area in units that stand out from the black behind the HUD.
    int32_t LitIn(const PlatformImage& image, float left, float top, float width, float height) const
    {
        return CountIn(image, left, top, width, height, IsLit);
    }

    // The HUD's texts come from the sample game's language file.
    ScopedSampleGameStrings m_strings;
    RMHudOnlyScene* m_scene = nullptr;
    VX5EntityGUIWindow* m_items = nullptr;

private:
    int32_t m_height = 1;
};
