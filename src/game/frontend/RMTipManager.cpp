// RMTipManager: the tip files, the tutorial tip notices, the loading tips in turn and the saved shown flags.
#include "game/frontend/RMTipManager.h"

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/world/RMEventNoticeExplicit.h"
#include "game/world/RMGame.h"
#include "game/world/RMGameKeys.h"
#include "game/world/RMGameRules.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5Language.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <memory>

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
// The configuration attribute that holds a tip's name.
constexpr uint32_t IdAttribute = 5;
// The two tip files share this child name, and the saved flags use the same word in wide form.
constexpr const char* TipNode = "tip";
constexpr const wchar_t* TipElement = L"tip";
constexpr const wchar_t* IdName = L"id";
constexpr const char* ArticleTitle = "ARTICLETITLE";
constexpr const char* TipCommand = "CategoryTutorial_Tips::COMMAND";
constexpr const char* TipTooltip = "CategoryTutorial_Tips::TOOLTIP";

const VX5Language& GameStrings()
{
    return VX5Language::FindTable(VX5LanguageGameTable);
}

std::wstring Decoded(const VX5UTF8String& text)
{
    std::wstring wide;
    text.ToWString(wide);
    return wide;
}

// The root of the tip file named, read into node; false when the file is missing or is not a
// document of that root.
bool LoadTipFile(VX5App* application, const char* path, const char* rootName, VX5ConfigNode& node)
{
    // Both the missing and the refused file end in false, on which the callers return and leave
    // their tables as they are.
    VX5FileManager* files = application->GetFileManager();
    if (files == nullptr)
        return false;
    const VX5ConfigFilePtr file(files->LoadFile(VX5FileReference(path), ReadFlags));
    if (file == nullptr)
        return false;
    // The file stays owned by the pointer above until the node has read it, then goes when this
    // function returns.
    if (node.Load(file.get(), rootName, 0) == 0)
        return false;
    // Set back so that the caller's first NextChild starts from the beginning of the children.
    node.Rewind();
    return true;
}
} // namespace

// The game's tip keys, which hold the one spelling of each name.
const std::array<const char*, RMTipManager::TutorialTipCount> RMTipManager::TipNames = TipKeys;

uint32_t RMTipManager::Load()
{
    if (m_application == nullptr)
        return 0;
    // The tutorial tips come first, so an unknown name raised there also keeps the loading tips
    // from being read.
    LoadTutorialTips();
    LoadLoadingTips();
    return 1;
}

void RMTipManager::LoadTutorialTips()
{
    VX5ConfigNode root(m_application, "tutorialtips");
    if (!LoadTipFile(m_application, TutorialTipsFile, "tutorialtips", root))
        return;
    while (root.NextChild(TipNode) != 0)
    {
        // The name picks the slot before the value is read. An unknown name raises here and ends
        // the loop, with the tips read so far kept.
        TutorialTip& tip = m_tutorialTips[FindTip(root.CurrentChild()->GetAttributeById(IdAttribute))];
        std::string stringName;
        root.ReadChildString(stringName);
        // Looked up before the slot is written, so an error from the string table leaves the
        // slot's earlier text in place. The shown flag isn't touched by loading.
        const uint32_t index = GameStrings().FindIndex(stringName);
        tip.stringName = stringName;
        tip.stringIndex = index;
    }
}

void RMTipManager::LoadLoadingTips()
{
    VX5ConfigNode root(m_application, "loadingtips");
    if (!LoadTipFile(m_application, LoadingTipsFile, "loadingtips", root))
        return;
    while (root.NextChild(TipNode) != 0)
    {
        std::string stringName;
        root.ReadChildString(stringName);
        // Just the name is kept. The string itself is looked up in GetNextLoadingTip, so a name
        // the string table lacks isn't noticed while loading.
        m_loadingTips.push_back(stringName);
    }
}

uint32_t RMTipManager::FindTip(const std::string& name)
{
    return static_cast<uint32_t>(RMTipFromKey(name));
}

std::wstring RMTipManager::TipParagraph(const std::wstring& text)
{
    const size_t open = text.find(L"<p>");
    const size_t close = text.find(L"</p>");
    if (open == std::wstring::npos || close == std::wstring::npos)
        return std::wstring();
    // With "x<p>ab</p>y" the paragraph opens at 1 and closes at 6, so five characters, "<p>ab",
    // are taken and the closing tag is put back. A "</p>" ahead of the "<p>" can't be the end, so
    // the rest of the text is taken instead.
    const size_t end = close > open ? close : text.size();
    return text.substr(open, end - open) + L"</p>";
}

void RMTipManager::ShowTip(uint32_t number)
{
    // Checked before the array is indexed; valid numbers run from 0 to 21.
    if (number >= TutorialTipCount)
        VX5_THROW(VX5Exception, VX5FormatString("Unknown tip: %u", number));
    TutorialTip& tip = m_tutorialTips[number];
    RMGame* game = m_application != nullptr ? m_application->GetGame() : nullptr;
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    // Returning here without setting the flag lets a tip asked for before the game scene exists be
    // posted by a later call.
    if (tip.shown || tip.stringIndex == NoString || scene == nullptr)
        return;

    const VX5Language& strings = GameStrings();
    std::wstring paragraph = TipParagraph(Decoded(strings.GetString(tip.stringIndex)));
    // A text without a complete paragraph would give an empty notice, so the general tutorial
    // tooltip stands in for it.
    if (paragraph.empty())
        paragraph = Decoded(strings.GetStringByName(TipTooltip));
    // The link's target is the tip's string name, not its text, so the string names in the tip
    // file must also suit the encyclopedia.
    const std::wstring link = L"pedia " + VX5ToWide(tip.stringName);
    // The article title is the tip's compound string "<tip>::ARTICLETITLE"; codes hold 16-bit
    // parts, so a tip string beyond them has no title code.
    if (tip.stringIndex > 0xFFFF)
        VX5_THROW(VX5Exception, "The tip string " + tip.stringName + " has no article title code.");
    const uint32_t title =
        strings.FindIndexByCode(static_cast<uint16_t>(tip.stringIndex), static_cast<uint16_t>(strings.FindIndex(ArticleTitle)));
    const uint32_t command = strings.FindIndex(TipCommand);
    const RMEventNotice::Colour colour = {g_neutralNewsColour.r, g_neutralNewsColour.g, g_neutralNewsColour.b,
                                          g_neutralNewsColour.a};
    // The title goes in twice and the last text stays empty. The icon slot is also given twice,
    // and the colour is the neutral news colour copied above.
    scene->AddEventNotice(std::make_unique<RMEventNoticeExplicit>(m_application, NoticeSlot, NoticeSlot, colour,
                                                                  NoticeSound, 0.0f, 0.0f, title, title, command,
                                                                  paragraph, link, std::wstring()),
                          NoticeLifetime, true, true);
    // Set last, so an error raised while the notice is being built leaves the tip unshown and it
    // can be tried again.
    tip.shown = true;
}

VX5UTF8String RMTipManager::GetNextLoadingTip()
{
    if (m_application == nullptr || m_loadingTips.empty())
        return VX5UTF8String();
    // A reference into the settings, so advancing it below changes the stored position directly.
    uint32_t& next = m_application->GetSettings().nextLoadingTip;
    const size_t count = m_loadingTips.size();
    size_t tip = 0;
    // The setting may be beyond the list, for instance after the tip file became shorter. With
    // three tips and a position of 2, tip 2 is returned and 3 stored; the next call finds 3 out of
    // range, returns tip 0 and stores 1.
    if (next < count)
    {
        tip = next;
        next = next + 1;
    }
    else
        next = 1;
    return GameStrings().GetStringByName(m_loadingTips[tip]);
}

void RMTipManager::SaveShown(VX5XMLTree& element) const
{
    for (uint32_t number = 0; number < TutorialTipCount; ++number)
    {
        if (!m_tutorialTips[number].shown)
            continue;
        auto* tip = new VX5XMLTree(TipElement);
        element.AddChild(tip);
        // The name is written rather than the number, and LoadShown turns it back into a number
        // through FindTip.
        tip->SetAttribute(IdName, new VX5XMLCData(VX5ToWide(TipNames[number])));
    }
}

void RMTipManager::LoadShown(const VX5XMLTree& element)
{
    // The flags are collected here first, so an unknown name raises before the current flags are
    // changed.
    std::array<bool, TutorialTipCount> shown{};
    for (const VX5XMLElement* child : element.GetChildren())
    {
        const VX5XMLTree* tip = child->AsTree();
        // Children that are not elements, or have another name, are passed over without an error.
        if (tip == nullptr || tip->GetName() != TipElement)
            continue;
        const VX5XMLDataAny* id = tip->GetAttribute(IdName);
        std::string name;
        if (id != nullptr)
            if (const auto text = id->GetText())
                name = VX5ToNarrow(*text);
        // An element without a readable id is looked up under the empty name. A name given twice
        // sets the same flag again.
        shown[FindTip(name)] = true;
    }
    for (uint32_t number = 0; number < TutorialTipCount; ++number)
        m_tutorialTips[number].shown = shown[number];
}
