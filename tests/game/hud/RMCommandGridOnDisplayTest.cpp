// System test on a real display (directly when there is one, under a virtual display with Mesa's software
// rasteriser otherwise): the buttons of the sample's nine formation-page commands, placed in the cells of the game scene's command
// grid on a 4/3 screen, show read back their own icon cells where the grid puts them, and the gaps between
// the cells stay clear.
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "game/objects/RMEntityCommandType.h"
#include "platform/PlatformGraphicsDevice.h"
#include "platform/PlatformMessage.h"
#include "support/FrameReadBack.h"
#include "support/GLDeviceOnDisplay.h"
#include "support/OpenGLSampleApplication.h"
#include "support/ScopedCurrentFolder.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedSampleGameStrings.h"
#include "support/TestPaths.h"
#include "support/VirtualDisplay.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIButtonType.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Display.h"
#include "vx5/VX5InputManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace
{
constexpr int32_t Width = 1024;
constexpr int32_t Height = 768;
constexpr float SceneWidth = static_cast<float>(Width) / static_cast<float>(Height);

// The formation page of the sample's brigades, by slot index: each command with its name, its article and
// its icon cell as the sample defines them.
struct Cell
{
    const char* type;
    const char* command;
    const char* article;
    int32_t icon;
};
constexpr std::array<Cell, RMEntityGameScene::CommandSlotCount> Cells{{
    {"formationring", "FormationRing", "Command_FormationRing", 37},
    {"formationadvanced", "FormationAdvanced", "Command_FormationAdvanced", 43},
    {"formationback", "FormationBack", "Command_FormationBack", 44},
    {"formationwedge", "FormationWedge", "Command_FormationWedge", 31},
    {"formationchevron", "FormationChevron", "Command_FormationChevron", 32},
    {"formationcircle", "FormationCircle", "Command_FormationCircle", 36},
    {"formationcolumn", "FormationColumn", "Command_FormationColumn", 28},
    {"formationline", "FormationLine", "Command_FormationLine", 29},
    {"formationopen", "FormationOpen", "Command_FormationOpen", 30},
}};

// The centre colour of icon cell (column, row) of the sample game's button texture.
PlatformRGBA IconColour(int32_t cell)
{
    const int32_t column = cell % 8;
    const int32_t row = cell / 8;
    return OpaqueRGB(static_cast<uint8_t>(40 + column * 30), static_cast<uint8_t>(40 + row * 30),
                     static_cast<uint8_t>(230 - (column + row) * 12));
}

uint32_t Pixel(float units)
{
    return static_cast<uint32_t>(units * static_cast<float>(Height));
}

class RMCommandGridOnDisplay : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!HasDisplay())
            GTEST_SKIP() << "No display here; the virtual-display test runs these.";
        app = std::make_unique<OpenGLSampleApplication>(environment, Width, Height);
        app->GetEntityManager()->RegisterPrototype(&prototype, RMEntityCommandPrototype::ClassKeyword);
        std::string definitions;
        for (const Cell& cell : Cells)
            definitions += std::string("<entity><class>command</class><type>") + cell.type + "</type><command>" +
                           cell.command + "</command><article>" + cell.article + "</article><btniconslot>" +
                           std::to_string(cell.icon) + "</btniconslot></entity>";
        app->Define(definitions);
        for (uint32_t slot = 0; slot < RMEntityGameScene::CommandSlotCount; ++slot)
            Place(slot);
        // The mouse rests in the top left corner, on no button, so that every one shows its normal state.
        app->GetCursorManager().SetPixelPosition(VX5Vector(0.0f, 0.0f));
        app->GetInputManager().HandleWindowMessage(PlatformMessage::Mouse(PlatformMessageKind::MouseMove, 0, 0));
        app->Think(16.0f);
        app->Draw(16.0f);
        PlatformImage image;
        ASSERT_EQ(PlatformResultOk, app->GetDisplay()->GetDevice()->GetFrontBufferData(image));
        frame = image;
    }
    RMEntityCommandType& Type(uint32_t slot) const
    {
        auto* type = dynamic_cast<RMEntityCommandType*>(app->GetEntityManager()->FindType(
            {.className = "command", .typeName = Cells[slot].type}, RMEntityCommandType::ClassId));
        if (type == nullptr)
            throw std::runtime_error(std::string("no command type ") + Cells[slot].type);
        return *type;
    }
    // The command's button in the slot's cell, the size the grid gives it.
    void Place(uint32_t slot)
    {
        RMEntityCommandType& type = Type(slot);
        ASSERT_TRUE(type.CreateButtonMesh());
        std::unique_ptr<VX5EntityGUIWindow> button(
            dynamic_cast<VX5EntityGUIButton*>(app->GetEntityManager()->CreateFromType(type.GetButtonType())));
        ASSERT_NE(nullptr, button);
        const VX5Vector corner = RMEntityGameScene::CommandButtonPosition(SceneWidth, slot);
        button->SetRect(corner.x, corner.y, RMEntityGameScene::CommandButtonSize, RMEntityGameScene::CommandButtonSize);
        app->GetRootWindow()->AddChild(std::move(button), Cells[slot].type, 0.5f);
    }

    ScopedSampleGameStrings strings;
    ScopedEnvironment environment;
    ScopedCurrentFolder current{SampleGameDir()};
    RMEntityCommandPrototype prototype;
    std::unique_ptr<OpenGLSampleApplication> app;
    PlatformImage frame;
};

TEST_F(RMCommandGridOnDisplay, ShouldShowEachCellsIconWhereTheGridPutsItAndNothingBetween)
{
    const float half = RMEntityGameScene::CommandButtonSize / 2.0f;
    for (uint32_t slot = 0; slot < RMEntityGameScene::CommandSlotCount; ++slot)
    {
        const VX5Vector corner = RMEntityGameScene::CommandButtonPosition(SceneWidth, slot);
        ASSERT_EQ(Cells[slot].icon, Type(slot).GetButtonIconSlot());
        ExpectPixelNear(IconColour(Cells[slot].icon), frame.GetPixel(Pixel(corner.x + half), Pixel(corner.y + half)),
                        std::string("the middle of the cell of ") + Cells[slot].type);
    }
    // Between the columns and the rows the grid leaves 0.00625 free: the cleared screen shows.
    const VX5Vector bottomLeft = RMEntityGameScene::CommandButtonPosition(SceneWidth, 0);
    const float gap = RMEntityGameScene::CommandButtonSize + 0.003125f;
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(Pixel(bottomLeft.x + gap), Pixel(bottomLeft.y + half)),
                    "between the first two columns");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(Pixel(bottomLeft.x + half), Pixel(bottomLeft.y - 0.003125f)),
                    "between the two lowest rows");
    ExpectPixelNear(OpaqueRGB(0, 0, 0), frame.GetPixel(Pixel(bottomLeft.x - 0.01f), Pixel(bottomLeft.y + half)),
                    "left of the grid");
}
} // namespace

TEST(RMCommandGridOnVirtualDisplay, ShouldPassTheGridDrawingTestsUnderAVirtualDisplay)
{
    if (HasDisplay())
        GTEST_SKIP() << "There is a display: the grid drawing tests run on it directly.";
    ASSERT_FALSE(FindProgram("Xvfb").empty()) << "The command grid is drawn under Xvfb, which is missing.";
    EXPECT_EQ(0, RunDrawingTestsUnderVirtualDisplay("RMCommandGridOnDisplay.*"));
}
