// RMPanelsFixture: a game scene made by code with the HUD windows the object panels fill (the title, the icon groups, the portraits, the stat texts and the HUD buttons), three named factions and a holding whose panel answers the test sets.
#pragma once

#include "game/hud/RMGameSceneCommandsFixture.h"
#include "game/hud/RMPanelWindows.h"
#include "game/settlements/RMBuildingTestSupport.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMProcessWideObjects.h"
#include "support/AITestWorld.h"
#include "vx5/3d/VX5ShaderVectorParam.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/GUI/VX5EntityGUIButton.h"
#include "vx5/GUI/VX5EntityGUIElement.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUISpriteGroup.h"
#include "vx5/GUI/VX5EntityGUISpriteGroupType.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLCData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

// The factions: the free folk, the player's Wardens and Korthenia.
inline constexpr int32_t FreeFolk = 0;
inline constexpr int32_t Wardens = 1;
inline constexpr int32_t Korthenia = 2;
// The shield slot written into the Wardens' definition. It differs from their faction number, 1,
// so a panel that mixed up the two would show the wrong cell.
inline constexpr int32_t WardensShield = 5;

// A city whose status lines, rollover rows and screen anchor the test sets, and which counts the
// pillar panels asked of it.
class PanelCity : public RMCity
{
public:
    // RMWorldObject is a virtual base, so the most derived class has to construct it itself; the
    // arguments RMCity passes to it are ignored here.
    explicit PanelCity(RMApp* application) : RMWorldObject(application), RMCity(application) {}
    uint32_t GetStatusIconCount() const override { return lines; }
    // At most four lines are shown however many there are: with lines at 6 this gives 4 while
    // GetStatusIconCount still gives 6.
    uint32_t GetShownStatusIconCount() const override { return std::min(lines, 4u); }
    VX5MacroString& BuildStatusText(uint32_t line) override
    {
        // The text is written into the process-wide status texts, one per line, and the caller
        // gets a reference into them. at() throws for a line beyond the array. The fixture's
        // destructor resets these texts.
        VX5MacroString& text = g_statusTexts.at(line);
        text.SetString(VX5Language::FindTable(VX5LanguageGameTable).FindIndex(lineText), VX5LanguageGameTable);
        return text;
    }
    int32_t GetIconSlot(uint32_t line) const override { return static_cast<int32_t>(line); }
    uint32_t GetRolloverRows(RolloverRow* out) const override
    {
        // Rows are made to be told apart: row 0 has icon 3 and fraction 0.25, row 3 has icon 6 and
        // fraction 1.0. The caller's array must have room for all rows, and more than four would
        // push the fraction above 1.
        for (uint32_t i = 0; i < rows; ++i)
            out[i] = RolloverRow{.icon = 3 + i, .barCell = 10, .fraction = 0.25f * float(i + 1)};
        return rows;
    }
    void GetScreenAnchor(VX5Vector& out, const VX5EntityGUIWindow&, bool, bool, const VX5Vector& boxSize,
                         VX5Vector*) const override
    {
        // Keeps the size the panel asked with, so that a test can check it afterwards. The member
        // is mutable because this method is const.
        anchorSize = boxSize;
        out = anchor;
    }
    void FillPillarPanel(RMEntityGameScene&) override { ++pillarCalls; }

    uint32_t lines = 0;
    uint32_t rows = 0;
    std::string lineText = "CategoryCities";
    VX5Vector anchor{0.5f, 0.4f};
    mutable VX5Vector anchorSize;
    uint32_t pillarCalls = 0;
};

// A quad's place and size, read from its corners.
struct QuadPlace
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// Builds on the command scene and adds global panel state, which the constructor sets and the
// destructor puts back so that one test cannot affect the next.
class RMPanelsFixture : public RMGameSceneCommandsFixture
{
protected:
    RMPanelsFixture()
    {
        // The factions of the base scene have to go first. Those added below then get the numbers
        // 0, 1 and 2 in list order, which is what FreeFolk, Wardens and Korthenia rely on.
        Game().GetFactions().clear();
        for (const auto& [type, article, shield] : {std::tuple{"PanelFree", "FactionWanderers", 0},
                                                    std::tuple{"PanelWardens", "FactionWardens", WardensShield},
                                                    std::tuple{"PanelKorthenia", "FactionKorthenia", 9}})
        {
            AIDefineFactionType(*App(), type,
                                std::string("<article>") + article + "</article><shieldslot>" +
                                    std::to_string(shield) + "</shieldslot>");
            AIAddFaction(*App(), Game(), type);
        }
        Game().SetPlayerFaction("PanelWardens");
        // The title is laid out in the sample's body font, so that its anchor has a place.
        App()->GetFontManager().LoadRegistry(L"resources\\fonts\\fontregistry.xnt");
        // Defined after the font registry is loaded, as it names a font family, and before
        // RMAddPanelWindows creates the windows.
        Define("<entity><class>guipage</class><type>paneltitle</type><font><family>Body</family></font>"
               "<emsize>0.02</emsize></entity>");
        RMAddPanelWindows(*App(), *m_scene, *m_items);
        RMCmdObject::SetRefreshMask(RMCmdObject::RefreshAll);
        g_brigadePanelMode = 0;
    }
    ~RMPanelsFixture() override
    {
        // Buffs are deleted here, while the buff types in m_buffTypes still exist: members are
        // destroyed only after this body has run, and the base's brigades and cities after them.
        for (auto& brigade : m_brigades)
            ClearBuffs(*brigade);
        for (auto& city : m_cities)
            ClearBuffs(*city);
        RMCmdObject::SetRefreshMask(0);
        g_brigadePanelMode = 0;
        for (std::array<float, 4>& rect : g_statTextRects)
            rect.fill(0.0f);
        for (VX5MacroString& text : g_statusTexts)
            text.Reset();
    }

    PanelCity& AddCity(int32_t faction)
    {
        auto& city = static_cast<PanelCity&>(*m_cities.emplace_back(std::make_unique<PanelCity>(App())));
        // The city is already in the list, so the first one gets 0x301, the second 0x302 and so
        // on, and no two share an ID.
        city.CheckIDConflict(0x300 + static_cast<uint32_t>(m_cities.size()));
        city.faction = faction;
        city.name = L"Tarsa";
        m_cityEntries.push_back(Game().GetCities().Add(&city, false));
        return city;
    }
    // The brigade is held by the holding.
    template <class Brigade> Brigade& Hold(RMCmdObject& holder, Brigade& brigade)
    {
        // Both directions are set, the holder's contents and the brigade's link to its container,
        // so that code walking either way finds the other. Holding the same brigade twice would
        // list it twice.
        holder.contents.push_back(brigade.GetGameListLink());
        brigade.containerLink = holder.GetGameListLink();
        return brigade;
    }
    // The width a city's pillar panel gives its strip, in single precision.
    static float CityStripWidth()
    {
        // The subtractions stay in this order and in float, because rounding depends on both. The
        // last term is the strip's left edge, the same number that FillCityStrip passes as its
        // position.
        return SceneWidth - 0.196875f - 0.121875f - 0.0140625f - 0.00625f - 0.41093746f;
    }
    // Whole columns of 1/16 that fit after a margin of 0.0375. A width of 0.55 leaves 0.5125,
    // times 16 is 8.2, so 8 columns. The width must not be below the margin, as a negative result
    // has no valid unsigned value.
    static uint32_t Columns(float width) { return static_cast<uint32_t>(std::floor((width - 0.0375f) * 16.0f)); }
    void FillCityStrip(PanelCity& city, int32_t foreignMode = 1) const
    {
        city.FillPortraitPanel(*m_scene, VX5Vector(0.41093746f, 0.925f), CityStripWidth(), 1, city.contents,
                               foreignMode);
    }
    void FillLines(PanelCity& city, uint32_t lines, float width) const
    {
        VX5EntityGUISpriteGroup& icons = Group("GUIIcons");
        // Emptied first, so that the quads a test reads come from this fill alone.
        icons.Clear();
        city.FillStatusIcons(*m_scene, icons, lines, width);
    }
    // Buffs of n kinds whose type shows in the title, and one that does not.
    void AddTitleBuffs(RMCmdObject& object, uint32_t n)
    {
        // Pairs with the numbers below by position, so n may be 3 at most. The forest buff is
        // added in any case: n = 2 gives the object buffs 1, 10 and 29, of which two show in the
        // title.
        const char* kinds[] = {"routing", "moralebuff", "healingbuff"};
        const uint32_t numbers[] = {1, 10, 11};
        for (uint32_t k = 0; k < n; ++k)
        {
            m_buffTypes.push_back(BuffType(kinds[k], "<showtitle>1</showtitle>"));
            object.AddBuff(numbers[k], 1.0f);
        }
        m_buffTypes.push_back(BuffType("forest", "<showtitle>0</showtitle>"));
        object.AddBuff(29, 1.0f);
    }
    std::unique_ptr<RMEntityBuffType> BuffType(const std::string& kind, const std::string& keys) const
    {
        // The node is freed when this function returns, so the buff type has to take what it needs
        // from it while it is being constructed.
        const std::unique_ptr<VX5ConfigNode> node =
            VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>" + kind + "</type>" + keys);
        return std::make_unique<RMEntityBuffType>(App(), node.get());
    }
    static void ClearBuffs(RMCmdObject& object)
    {
        // The map holds plain pointers, so each buff is deleted by hand. Clearing the map
        // afterwards leaves no dangling entries and makes a second call harmless.
        for (auto& [kind, buff] : object.buffs)
            delete buff;
        object.buffs.clear();
    }

    VX5EntityGUIWindow& Item(const char* name) const
    {
        VX5EntityGUIWindow* window = m_items->FindChild(name, VX5EntityBaseType::ClassId, false);
        EXPECT_NE(nullptr, window) << name;
        return *window;
    }
    VX5EntityGUISpriteGroup& Group(const char* name) const
    {
        // A cast to a reference throws std::bad_cast if the window is of another class, so a wrong
        // name fails at once.
        return dynamic_cast<VX5EntityGUISpriteGroup&>(Item(name));
    }
    VX5EntityGUIPageLayout& Title() const { return dynamic_cast<VX5EntityGUIPageLayout&>(Item("DetailsTitle")); }
    VX5EntityGUIWindow& Hud(RMEntityGameScene::HudSlot slot) const { return *m_scene->GetHudWindow(slot); }
    VX5EntityGUIButton& SlotButton(uint32_t slot) const { return *m_scene->GetPortraitSlots()[slot].GetButton(); }
    // Something the next replacement of the page's text would take away.
    void Mark(VX5EntityGUIPageLayout& page)
    {
        auto* mark = new VX5XMLCData(L"*");
        // Added as the last child, which is where Marked looks. One mark is remembered at a time,
        // so marking a second page forgets the first.
        page.GetDocument().AddChild(mark);
        m_mark = mark;
    }
    bool Marked(VX5EntityGUIPageLayout& page) const
    {
        const auto& children = page.GetDocument().GetChildren();
        // Compares addresses and never reads through m_mark, which may point to a node that is
        // gone once the text has been replaced.
        return !children.empty() && children.back() == m_mark;
    }
    static std::vector<QuadPlace> Corners(const VX5EntityGUISpriteGroup& group)
    {
        std::vector<QuadPlace> out;
        for (const VX5EntityGUISpriteGroup::Quad& quad : group.GetQuads())
        {
            // Takes the smallest and largest coordinate over the corners, so the result does not
            // depend on their order. Corners at x 0.1 and 0.3 give x 0.1 and width 0.2.
            float minX = quad.positions[0][0], maxX = minX, minY = quad.positions[0][1], maxY = minY;
            for (const auto& p : quad.positions)
            {
                minX = std::min(minX, p[0]);
                maxX = std::max(maxX, p[0]);
                minY = std::min(minY, p[1]);
                maxY = std::max(maxY, p[1]);
            }
            out.push_back({minX, minY, maxX - minX, maxY - minY});
        }
        return out;
    }
    static std::array<float, 4> Vector(VX5EntityGUIWindow* window, const char* name)
    {
        // A null window or one that is not a GUI element gives null here. That case, a missing
        // parameter and one that is not a vector all end in four times -1, so a test's comparison
        // fails without a crash.
        auto* element = dynamic_cast<VX5EntityGUIElement*>(window);
        const auto* param =
            element != nullptr ? dynamic_cast<const VX5ShaderVectorParam*>(element->GetParams().Find(name)) : nullptr;
        if (param == nullptr)
            return {-1.0f, -1.0f, -1.0f, -1.0f};
        const auto& value = param->GetValue();
        return {value[0], value[1], value[2], value[3]};
    }
    static uint32_t Index(const char* key) { return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(key); }

    // Owns the types behind the buffs from AddTitleBuffs, which must outlive those buffs.
    std::vector<std::unique_ptr<RMEntityBuffType>> m_buffTypes;
    const VX5XMLElement* m_mark = nullptr;
};
