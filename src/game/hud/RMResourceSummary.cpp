// RMResourceSummary: the budget rows' windows, texts, icons and tooltip.
#include "game/hud/RMResourceSummary.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/hud/RMPlainEntityType.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameStringFormat.h"
#include "game/world/RMTooltipRecord.h"
#include "vx5/3d/VX5ShaderManager.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5FontManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5ResourceManager.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
// Shows three pairs of numbers as text windows with pulsing icons and answers which row the
// pointer is on. Init makes the windows and one icon group under the scene's "Items" child and
// calls Layout. SetRow stores target numbers; Update copies them to the current ones, stamps the
// time of a change, sends altered text and rebuilds all the icons. Layout, Update and RowAt share
// the row pitch, so changing it moves text, icons and hit areas together.
constexpr float RowDepth = 0.5f;
constexpr float RowPitch = 0.04375f;
constexpr float TextWidth = 0.1875f;
constexpr float TextHeight = 0.0625f;
constexpr float TextRightGap = 0.05f;
constexpr float IconLeftFromEdge = 0.04375f;
constexpr float IconTop = 0.0125f;
constexpr float IconSize = 0.03125f;
// One sixteenth of the texture, hence the 16 columns used when Update turns an icon number into a
// cell.
constexpr float IconCell = 0.0625f;
// One cell less a border of 1/512 on each side, so that neighbouring cells never bleed in.
constexpr float IconInset = 1.0f / 512.0f;
constexpr float HitLeftFromEdge = 0.25f;
// Measured from the left limit, the strip runs 39.75 past the scene's right edge, so in practice
// only the left limit decides.
constexpr float HitReach = 40.0f;
constexpr int32_t FontHeight = 12;

constexpr std::array<uint32_t, RMResourceSummary::RowCount> RowIcons = {27, 28, 44};
// Prefixes: BuildTooltip appends "::NAME" and "::TOOLTIP", and both strings must exist for each
// row.
constexpr std::array<const char*, RMResourceSummary::RowCount> RowStrings = {"GoldGUI", "KorthenianPopGUI",
                                                                             "MercPopGUI"};
constexpr std::array<const char*, RMResourceSummary::RowCount> RowArticles = {
    "CategoryGold", "Population_Points", "Population_Points"};

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

// A missing string fails with its name.
uint32_t GameString(const std::string& name)
{
    return GameStrings().FindIndex(name);
}

VX5EntityGUIWindow* ItemsOf(RMEntityGameScene* scene)
{
    return scene != nullptr ? scene->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
}

float SceneWidth(const RMEntityGameScene* scene)
{
    return scene != nullptr ? scene->GetSize().x : 0.0f;
}
} // namespace

double RMResourceSummary::Now() const
{
    // Without a game the clock reads 0, so the pulses stand still.
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    const RMGame* game = application != nullptr ? application->GetGame() : nullptr;
    return game != nullptr ? game->GetGameTime().GetRealSeconds() : 0.0;
}

void RMResourceSummary::Init()
{
    VX5EntityGUIWindow* items = ItemsOf(m_owner);
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    VX5EntityManager* entities = application != nullptr ? application->GetEntityManager() : nullptr;
    for (uint32_t i = 0; i < RowCount; ++i)
    {
        Row& row = m_rows[i];
        // Set before any early continue, so a row that gets no window still has its index and
        // icon.
        row.index = i;
        row.icon = RowIcons[i];
        row.firstPrecision = 0;
        row.secondPrecision = 0;
        if (items == nullptr || entities == nullptr)
            continue;
        auto* type = RMPlainEntityType<VX5EntityGUIPageLayoutType>(*entities, "guipage");
        if (type == nullptr)
            continue;
        // The font is copied, changed and set back on the type. These settings go on the plain
        // "guipage" type, not on one window, and are in place before CreateFromType makes the text
        // from it.
        VX5FontDesc font = type->GetFont();
        font.family = application->GetFontManager().FindFamily("Day Roman");
        font.emHeight = FontHeight;
        font.colours = VX5ColourList{255, 255, 255, 255};
        type->SetFont(font);
        // The parsed expression is handed over in a unique_ptr, so the type takes ownership of it.
        if (VX5ExpressionManager* expressions = application->GetExpressionManager())
            type->SetEmSize(std::unique_ptr<VX5ExpressionNode>(expressions->Parse("0.028f")));
        type->SetWrap(false);
        if (VX5ShaderManager* shaders = application->GetShaderManager())
            type->SetShader(shaders->LoadShader("GUITextShadow.shd"));
        // If this fails the row's window stays null, which Layout and Update both test for.
        auto* text = dynamic_cast<VX5EntityGUIPageLayout*>(entities->CreateFromType(type));
        if (text == nullptr)
            continue;
        items->AddChild(text, "Resource Text", RowDepth);
        text->SetVisible(true);
        row.textWindow = text;
    }
    // Done before the icon group is made, so the texts are placed even when one of the returns
    // below is taken.
    Layout();
    if (items == nullptr || entities == nullptr)
        return;
    auto* type = RMPlainEntityType<VX5EntityGUISpriteGroupType>(*entities, "guispritegroup");
    if (type == nullptr)
        return;
    // The icons' pulses are their vertex colours, which the shader multiplies in: without colour
    // in the vertices it would multiply by nothing and draw no icon at all.
    type->SetUseColour(true);
    if (VX5ShaderManager* shaders = application->GetShaderManager())
        type->SetShader(shaders->LoadShader("MiniMapIcons.shd"));
    m_icons = dynamic_cast<VX5EntityGUISpriteGroup*>(entities->CreateFromType(type));
    if (m_icons == nullptr)
        return;
    if (VX5ResourceManager* resources = application->GetResourceManager())
        m_icons->SetTextureParam("TexClr", resources->GetTexture("resources\\images\\gui\\guiicons1.tga", 0));
    items->AddChild(m_icons, "Resource Icons", RowDepth);
    m_icons->SetVisible(true);
}

void RMResourceSummary::Layout()
{
    // The width is read at each call, so Layout has to run again after the scene's width changes.
    // For a width of 1.6 the texts start at 1.3625, and row 1 sits at 0.04375 from the top.
    const float width = SceneWidth(m_owner);
    for (const Row& row : m_rows)
        if (row.textWindow != nullptr)
            row.textWindow->SetRect(width - TextWidth - TextRightGap,
                                    RowPitch * static_cast<float>(row.index), TextWidth, TextHeight);
}

void RMResourceSummary::SetRow(uint32_t index, float first, float second, bool snap)
{
    if (index >= RowCount)
        return;
    Row& row = m_rows[index];
    row.targetFirst = first;
    row.targetSecond = second;
    // Snapping makes current equal to target, so the next Update sees no difference and leaves
    // lastChange alone: the number appears without the grey pulse.
    if (snap)
    {
        row.currentFirst = first;
        row.currentSecond = second;
    }
}

std::array<float, 4> RMResourceSummary::IconColour(const Row& row, double seconds)
{
    // p falls from 0.5 on the whole second to 0 at the half and rises again. The dimmed channels
    // follow as 1 - 0.75p: 0.625 at 12.0 s, 0.8125 at 12.25 s and 1 at 12.5 s.
    const auto p = static_cast<float>(std::fabs(std::fmod(seconds, 1.0) - 0.5));
    // Tested before the recent change, so a short row pulses red even just after its numbers
    // moved. Equal numbers are not short.
    if (row.targetSecond < row.targetFirst)
        return {1.0f, 1.0f - 0.75f * p, 1.0f - 0.75f * p, 1.0f};
    // A change at 20 s pulses until just before 30 s; at 30 s the icon is plain white.
    if (seconds - row.lastChange < ChangePulseSeconds)
        return {1.0f - 0.75f * p, 1.0f - 0.75f * p, 1.0f - 0.75f * p, 1.0f};
    return {1.0f, 1.0f, 1.0f, 1.0f};
}

void RMResourceSummary::Update()
{
    const double now = Now();
    // The sprites are added anew below; without this each update would pile three more onto the
    // group.
    if (m_icons != nullptr)
        m_icons->Clear();
    const float x = SceneWidth(m_owner) - IconLeftFromEdge;
    float y = IconTop;
    for (Row& row : m_rows)
    {
        // The new number is taken over in one step. The comparison is exact, so any difference
        // restarts the ten seconds.
        if (row.currentFirst != row.targetFirst)
        {
            row.currentFirst = row.targetFirst;
            row.lastChange = now;
        }
        if (row.currentSecond != row.targetSecond)
        {
            row.currentSecond = row.targetSecond;
            row.lastChange = now;
        }
        // A row without a window has nothing to show its text in.
        if (row.textWindow != nullptr)
        {
            RMFormatGameString(row.text, row.currentSecond >= row.currentFirst
                                             ? "Formatting::ResourceText"
                                             : "Formatting::ResourceTextBad")
                .SetFloatArgument(L"%VAL1%", row.currentFirst, static_cast<int32_t>(row.firstPrecision))
                .SetFloatArgument(L"%VAL2%", row.currentSecond, static_cast<int32_t>(row.secondPrecision));
            // An empty lastText forces the first send. After that the window gets text only when
            // the formatted text differs from the last one sent.
            if (row.lastText.IsEmpty() || !row.text.Equals(row.lastText))
            {
                row.textWindow->SetText(row.text.Expand());
                row.lastText = row.text;
            }
            row.lastUpdate = now;
        }
        // The icon does not depend on the text window. Icon 27 is column 11, row 1 of the sheet:
        // its corner is at 11 * 0.0625 + 1/512 = 0.689453125 across and 0.064453125 down, and its
        // side is 0.05859375.
        if (m_icons != nullptr)
            m_icons->AddSprite(VX5Vector(x, y), IconSize, IconSize,
                               VX5Vector(static_cast<float>(row.icon % 16) * IconCell + IconInset,
                                         static_cast<float>(row.icon / 16) * IconCell + IconInset),
                               IconCell - 2.0f * IconInset, IconCell - 2.0f * IconInset, 0.0f,
                               IconColour(row, now));
        // Advanced for every row, with or without a window, so each icon stays level with its own
        // text.
        y += RowPitch;
    }
    // Comes after the loop, once the group holds the sprites of all the rows.
    if (m_icons != nullptr)
        m_icons->Cache();
}

int32_t RMResourceSummary::RowAt(float sceneWidth, float x, float y)
{
    // For a width of 1.6 the strip starts at 1.35. Row 0 covers 0.0125 to 0.05625 and row 1 goes
    // on to 0.1, so the point (1.4, 0.06) gives 1. The bounds are strict: a point exactly on a
    // border belongs to no row.
    const float left = sceneWidth - HitLeftFromEdge;
    if (!(left < x && x < left + HitReach))
        return -1;
    for (uint32_t i = 0; i < RowCount; ++i)
    {
        const float top = IconTop + RowPitch * static_cast<float>(i);
        if (top < y && y < IconTop + RowPitch * static_cast<float>(i + 1))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool RMResourceSummary::BuildTooltip(RMTooltipRecord& record) const
{
    RMApp* application = m_owner != nullptr ? m_owner->GetApplication() : nullptr;
    if (application == nullptr)
        return false;
    // RowAt works in scene coordinates, so the screen position is converted first.
    const VX5Vector cursor = m_owner->ScreenToLocal(application->GetCursorManager().GetCursorPosition());
    const int32_t hit = RowAt(SceneWidth(m_owner), cursor.x, cursor.y);
    // Leaves before the first write to the record, so a miss keeps whatever the caller had in it.
    if (hit < 0)
        return false;
    const std::string name = RowStrings[static_cast<size_t>(hit)];
    record.text.Reset();
    record.text.SetString(GameString("Formatting::BasicTooltip"), VX5LanguageGameTable)
        .SetStringArgument(L"%TITLE%", GameString(name + "::NAME"), VX5LanguageGameTable)
        .SetStringArgument(L"%TOOLTIP%", GameString(name + "::TOOLTIP"), VX5LanguageGameTable)
        .SetStringArgument(L"%TIPCOMMAND%", VX5MacroString::None, VX5MacroString::None);
    record.value = GameString(RowArticles[static_cast<size_t>(hit)]);
    record.flag = 1;
    return true;
}
