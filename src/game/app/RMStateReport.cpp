// RMStateReport: the brigades' lines and the file written under a temporary name.
#include "game/app/RMStateReport.h"

#include "game/app/RMApp.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMContextWheel.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/units/RMEntityUnit.h"
#include "game/world/RMGame.h"
#include "vx5/3d/VX5Camera.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/Resources/VX5ScreenResource.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5Exception.h"
#include "vx5/types/VX5Matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace
{
constexpr std::chrono::milliseconds Interval(100);

// The screen point of a map point on the ground, in pixels from the top left, and whether it lies
// in front of the camera and inside the view.
bool ScreenPoint(const VX5Camera& camera, const VX5Vector& map, float height, float width, float screenHeight,
                 VX5Vector& pixel)
{
    // Map x is world Z and map y world X; y is up.
    const VX5Vector3D world(map.y, height, map.x);
    const VX5Vector3D view = VX5Matrix::TransformCoord(world, camera.GetViewProjectionMatrix());
    // Before the camera is placed its matrices may hold no view at all.
    if (!std::isfinite(view.x) || !std::isfinite(view.y) || !std::isfinite(view.z))
        return false;
    const bool inside = view.z >= 0.0f && view.z <= 1.0f && view.x >= -1.0f && view.x <= 1.0f &&
                        view.y >= -1.0f && view.y <= 1.0f;
    // A point far outside the view is reported at the edge of a generous frame around the screen.
    const float x = std::clamp(view.x, -4.0f, 4.0f);
    const float y = std::clamp(view.y, -4.0f, 4.0f);
    pixel = VX5Vector((x + 1.0f) * width / 2.0f, screenHeight - (y + 1.0f) * screenHeight / 2.0f);
    return inside;
}

std::string CommandName(const RMEntityCommand* command)
{
    if (command == nullptr || command->GetType() == nullptr)
        return "-";
    return command->GetType()->GetSpec().typeName;
}

// A point of the window, in its own units, in whole pixels from the screen's top left.
std::array<int32_t, 2> PixelOf(VX5EntityGUIWindow& window, const VX5Vector& local, float screenWidth,
                               float screenHeight)
{
    // The point in clip space (y up), turned into pixels.
    const VX5Vector clip = window.LocalToScreen(local);
    return {static_cast<int32_t>((clip.x + 1.0f) * screenWidth / 2.0f),
            static_cast<int32_t>(screenHeight - (clip.y + 1.0f) * screenHeight / 2.0f)};
}

// "<0|1> <left> <top> <width> <height>": whether the window is shown and its rectangle on the
// screen in pixels from the top left; "0 0 0 0 0" without a window.
std::string WindowRect(VX5EntityGUIWindow* window, float screenWidth, float screenHeight)
{
    if (window == nullptr)
        return "0 0 0 0 0";
    const auto topLeft = PixelOf(*window, VX5Vector(0.0f, 0.0f), screenWidth, screenHeight);
    const auto bottomRight = PixelOf(*window, window->GetSize(), screenWidth, screenHeight);
    std::ostringstream out;
    out << (window->IsVisible() ? 1 : 0) << " " << topLeft[0] << " " << topLeft[1] << " "
        << bottomRight[0] - topLeft[0] << " " << bottomRight[1] - topLeft[1];
    return out.str();
}

// The pointer's side of the HUD: "drag <window>" and "framebottom <window>", the drag-selection
// box and the bottom frame strip as WindowRect gives them; "wheel <state> <current> <x> <y>" and
// eight times "<command type name or -> <error code>": the context wheel's state and current entry,
// its centre in pixels and the command of each direction with the code of its refusal (0 allowed).
std::string DescribePointer(RMEntityGameScene& scene, float screenWidth, float screenHeight)
{
    VX5EntityGUIWindow* items = scene.FindChild("Items", VX5EntityBaseType::ClassId, false);
    const auto item = [items](const char* name)
    { return items != nullptr ? items->FindChild(name, VX5EntityBaseType::ClassId, false) : nullptr; };
    const RMContextWheel& wheel = scene.GetContextWheel();
    const auto centre = PixelOf(scene, wheel.GetPosition(), screenWidth, screenHeight);
    std::ostringstream out;
    out << "drag " << WindowRect(item("DragWindow"), screenWidth, screenHeight) << "\n"
        << "framebottom " << WindowRect(item("FrameBottom"), screenWidth, screenHeight) << "\n"
        << "wheel " << wheel.GetState() << " " << wheel.GetCurrentIndex() << " " << centre[0] << " "
        << centre[1];
    for (uint32_t index = 0; index < RMContextWheel::EntryCount; ++index)
    {
        const RMEntityCommand* entry = wheel.GetEntry(index);
        out << " " << CommandName(entry) << " " << (entry != nullptr ? entry->GetError() : 0u);
    }
    out << "\n";
    return out.str();
}

// The HUD as the tooltip and shortcut tests read it: "hud details <id> tooltip <window> pause
// <window>": the object whose details the panel was last filled with while something is selected
// and the panel has a title (0 otherwise), then the tooltip box and the "Pause" button as WindowRect
// gives them.
std::string DescribeHud(RMGame& game, RMEntityGameScene& scene, float screenWidth, float screenHeight)
{
    const bool details = game.GetFirstSelectedOfKind(0) != nullptr && !scene.GetShownDetailsTitle().IsEmpty();
    std::ostringstream out;
    out << "hud details " << (details ? g_detailsObjectId : 0u) << " tooltip "
        << WindowRect(scene.FindChild("Tooltip", VX5EntityBaseType::ClassId, false), screenWidth, screenHeight)
        << " pause " << WindowRect(scene.GetHudWindow(RMEntityGameScene::HudPause), screenWidth, screenHeight)
        << "\n";
    return out.str();
}
} // namespace

std::optional<RMStateReport> RMStateReport::FromEnvironment()
{
    const char* value = std::getenv(Variable);
    if (value == nullptr || std::string(value).empty() || std::string(value) == "0")
        return std::nullopt;
    return RMStateReport(FileName);
}

RMStateReport::RMStateReport(std::filesystem::path file) : m_file(std::move(file)) {}

void RMStateReport::Update(RMGame& game)
{
    const auto now = std::chrono::steady_clock::now();
    if (m_written != 0 && now - m_last < Interval)
        return;
    float width = 0.0f;
    float height = 0.0f;
    RMApp* application = game.GetApp();
    if (application != nullptr && application->GetDisplay() != nullptr &&
        application->GetDisplay()->GetPrimaryScreen() != nullptr)
    {
        width = static_cast<float>(application->GetDisplay()->GetPrimaryScreen()->GetWidth());
        height = static_cast<float>(application->GetDisplay()->GetPrimaryScreen()->GetHeight());
    }
    const std::string text = Describe(game, width, height, m_written + 1);
    std::filesystem::path temporary = m_file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            VX5_THROW(VX5Exception, "The state report cannot be written to " + temporary.string() + ".");
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, m_file, renamed);
    if (renamed)
        VX5_THROW(VX5Exception,
                  "The state report cannot be written to " + m_file.string() + ": " + renamed.message());
    m_last = now;
    ++m_written;
}

std::string RMStateReport::Describe(RMGame& game, float screenWidth, float screenHeight, uint64_t frame)
{
    std::ostringstream out;
    out << "frame " << frame << "\n";
    if (RMApp* application = game.GetApp())
    {
        const VX5Vector& cursor = application->GetCursorManager().GetPixelPosition();
        out << "cursor " << static_cast<int32_t>(cursor.x) << " " << static_cast<int32_t>(cursor.y) << "\n";
    }
    const VX5Camera* camera = game.GetCamera();
    if (RMEntityGameScene* scene = game.GetGameScene())
    {
        VX5Vector mouse;
        scene->GetMouseMapPos(mouse);
        out << "view over " << (scene->IsMouseOverWorld() ? 1 : 0) << " mouse " << mouse.x << " " << mouse.y
            << " height " << (camera != nullptr ? camera->GetPosition().y : 0.0f) << "\n";
        out << "dialogs";
        const RMDialogManager& dialogs = scene->GetDialogManager();
        for (int32_t slot = 0; slot < RMDialogManager::SlotCount; ++slot)
            if (dialogs.IsDialogOpen(slot))
                out << " " << dialogs.GetDialogDef(slot).spec.typeName;
        out << "\n";
        VX5EntityGUIWindow* items = scene->FindChild("Items", VX5EntityBaseType::ClassId, false);
        out << "details "
            << WindowRect(items != nullptr
                              ? items->FindChild("DetailsTitle", VX5EntityBaseType::ClassId, false)
                              : nullptr,
                          screenWidth, screenHeight)
            << "\n";
        for (uint32_t slot = 0; slot < RMEntityGameScene::CommandSlotCount; ++slot)
        {
            const RMCommandSlot& cell = scene->GetCommandSlot(slot);
            out << "grid " << slot << " " << CommandName(cell.GetCommand()) << " "
                << WindowRect(cell.GetButton(), screenWidth, screenHeight) << "\n";
        }
        out << DescribeHud(game, *scene, screenWidth, screenHeight);
        out << DescribePointer(*scene, screenWidth, screenHeight);
    }
    for (RMBrigade* brigade : game.GetBrigades())
    {
        if (brigade == nullptr)
            continue;
        VX5Vector pixel;
        const float ground = game.GetTerrainHeight(brigade->centre.x, brigade->centre.y, true);
        const bool inView = camera != nullptr && screenWidth > 0.0f && screenHeight > 0.0f &&
                            ScreenPoint(*camera, brigade->centre, ground, screenWidth, screenHeight, pixel);
        // The middle of its first live unit's picking box: the point a click on the brigade aims at.
        VX5Vector unitPixel;
        bool unitInView = false;
        bool unitFound = false;
        // The units still standing: the fallen stay listed while they die.
        uint32_t fighting = 0;
        for (const RMBrigade::UnitEntry& entry : brigade->units)
            if (const RMEntityUnit* unit = entry.Live(); unit != nullptr)
            {
                fighting += unit->IsDyingOrDead() ? 0 : 1;
                if (unitFound)
                    continue;
                unitFound = true;
                const float feet = game.GetTerrainHeight(unit->position.x, unit->position.y, true);
                unitInView =
                    camera != nullptr && screenWidth > 0.0f && screenHeight > 0.0f &&
                    ScreenPoint(*camera, unit->position, feet + RMEntityWorldScene::UnitBoxHeight / 2.0f,
                                screenWidth, screenHeight, unitPixel);
            }
        out << "brigade " << brigade->GetID() << " faction " << brigade->faction << " player "
            << (static_cast<uint32_t>(brigade->faction) == game.GetPlayerFaction() ? 1 : 0) << " dummy "
            << (brigade->IsDummy() ? 1 : 0) << " selected " << (brigade->IsSelected() ? 1 : 0) << " hovered "
            << (brigade->hovered != 0 ? 1 : 0) << " seen "
            << (brigade->discovered != 0 && brigade->fogHidden == 0 ? 1 : 0) << " units "
            << brigade->GetUnitCount() << " command " << CommandName(brigade->currentCommand) << " map "
            << brigade->centre.x << " " << brigade->centre.y << " screen " << static_cast<int32_t>(pixel.x)
            << " " << static_cast<int32_t>(pixel.y) << " " << (inView ? 1 : 0) << " unit "
            << static_cast<int32_t>(unitPixel.x) << " " << static_cast<int32_t>(unitPixel.y) << " "
            << (unitInView ? 1 : 0) << " fighting " << fighting << "\n";
    }
    return out.str();
}
