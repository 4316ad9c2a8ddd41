// RMTipManager: the tutorial tips, posted once each as event notices, and the loading tips taken in turn.
#pragma once

#include "vx5/VX5UTF8String.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class RMApp;
class VX5XMLTree;

/*
 Holds the game's two kinds of tips, read from "resources\data\tutorialtips.xnt" (root
 "tutorialtips", one "tip" child per tutorial tip: attribute "id" the tip's name, value the string
 name of its text) and "resources\data\loadingtips.xnt" (root "loadingtips", each "tip" child's
 value the string name of one loading tip). A file that is missing, or that the configuration
 reader does not take as a document of that root, gives no tips.

 A tutorial tip has a fixed number (0 to 21) and name; ShowTip posts it once as an event notice on
 the game scene with a link into the encyclopedia. Loading tips come in file order, one per
 request, wrapping around; the position is the setting "NextLoadingTip", so it survives the
 program. The shown flags are saved with the game, one "tip" element per shown tip. Main thread
 only.
*/
class RMTipManager
{
public:
    static constexpr uint32_t TutorialTipCount = 22;
    // The string index of a tip that no tip file named.
    static constexpr uint32_t NoString = 4294967295u;
    static constexpr const char* TutorialTipsFile = "resources\\data\\tutorialtips.xnt";
    static constexpr const char* LoadingTipsFile = "resources\\data\\loadingtips.xnt";
    // The notice of a tutorial tip: icon cells, sound, lifetime in seconds.
    static constexpr uint32_t NoticeSlot = 51;
    static constexpr uint32_t NoticeSound = 4;
    static constexpr float NoticeLifetime = 30.0f;
    // The names of the tutorial tips by number; number 17 has the empty name.
    static const std::array<const char*, TutorialTipCount> TipNames;

    struct TutorialTip
    {
        uint32_t stringIndex = NoString;
        std::string stringName;
        bool shown = false;
    };

    explicit RMTipManager(RMApp* application) : m_application(application) {}
    RMTipManager(const RMTipManager&) = delete;
    RMTipManager& operator=(const RMTipManager&) = delete;

    // Reads both tip files (0 without an application, else 1). A later tutorial tip of the same
    // name replaces the earlier one; the loading tips are appended, also on a second call. Raises
    // "Unknown tip: %s" for a tip name not in the table and the string table's error for a string
    // name it lacks.
    uint32_t Load();
    // The number of the tip of exactly that name; raises "Unknown tip: %s".
    static uint32_t FindTip(const std::string& name);
    // Posts the tip once: nothing when it was shown, no file named it or no game scene exists (it
    // stays unshown then). Raises "Unknown tip: %d" for a number outside the table.
    void ShowTip(uint32_t number);
    // The next loading tip, advancing the setting "NextLoadingTip"; empty (setting kept) when there
    // are none.
    VX5UTF8String GetNextLoadingTip();

    // The shown flags as one "tip" child with attribute "id" per shown tip, appended to the element.
    void SaveShown(VX5XMLTree& element) const;
    // The shown flags from such an element: the tips it names are shown, the others not. Raises
    // "Unknown tip: %s" for a name not in the table.
    void LoadShown(const VX5XMLTree& element);

    // The paragraph of a tip text: from its first "<p>" up to its first "</p>" (to the end of the
    // text when that "</p>" comes before the "<p>"), closed with "</p>"; empty when the text lacks
    // "<p>" or "</p>".
    static std::wstring TipParagraph(const std::wstring& text);

    const TutorialTip& GetTutorialTip(uint32_t number) const { return m_tutorialTips.at(number); }
    const std::vector<std::string>& GetLoadingTips() const { return m_loadingTips; }
    RMApp* GetApplication() const { return m_application; }

private:
    void LoadTutorialTips();
    void LoadLoadingTips();

    RMApp* m_application;
    std::array<TutorialTip, TutorialTipCount> m_tutorialTips;
    std::vector<std::string> m_loadingTips;
};
