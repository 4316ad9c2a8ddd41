// VX5VirtualKeyNames: the table of the 110 named virtual keys and its two look-ups.
#include "vx5/VX5VirtualKeyNames.h"

namespace
{
struct NamedKey
{
    uint32_t code;
    const char* name;
};

// In code order; each code once.
constexpr NamedKey Keys[] = {
    {8, "VK_BACK"},
    {9, "VK_TAB"},
    {12, "VK_CLEAR"},
    {13, "VK_RETURN"},
    {16, "VK_SHIFT"},
    {17, "VK_CONTROL"},
    {18, "VK_MENU"},
    {19, "VK_PAUSE"},
    {20, "VK_CAPITAL"},
    {21, "VK_KANA"},
    {23, "VK_JUNJA"},
    {24, "VK_FINAL"},
    {25, "VK_HANJA"},
    {27, "VK_ESCAPE"},
    {28, "VK_CONVERT"},
    {29, "VK_NONCONVERT"},
    {30, "VK_ACCEPT"},
    {31, "VK_MODECHANGE"},
    {32, "VK_SPACE"},
    {33, "VK_PRIOR"},
    {34, "VK_NEXT"},
    {35, "VK_END"},
    {36, "VK_HOME"},
    {37, "VK_LEFT"},
    {38, "VK_UP"},
    {39, "VK_RIGHT"},
    {40, "VK_DOWN"},
    {41, "VK_SELECT"},
    {42, "VK_PRINT"},
    {43, "VK_EXECUTE"},
    {44, "VK_SNAPSHOT"},
    {45, "VK_INSERT"},
    {46, "VK_DELETE"},
    {47, "VK_HELP"},
    {91, "VK_LWIN"},
    {92, "VK_RWIN"},
    {93, "VK_APPS"},
    {95, "VK_SLEEP"},
    {96, "VK_NUMPAD0"},
    {97, "VK_NUMPAD1"},
    {98, "VK_NUMPAD2"},
    {99, "VK_NUMPAD3"},
    {100, "VK_NUMPAD4"},
    {101, "VK_NUMPAD5"},
    {102, "VK_NUMPAD6"},
    {103, "VK_NUMPAD7"},
    {104, "VK_NUMPAD8"},
    {105, "VK_NUMPAD9"},
    {106, "VK_MULTIPLY"},
    {107, "VK_ADD"},
    {108, "VK_SEPARATOR"},
    {109, "VK_SUBTRACT"},
    {110, "VK_DECIMAL"},
    {111, "VK_DIVIDE"},
    {112, "VK_F1"},
    {113, "VK_F2"},
    {114, "VK_F3"},
    {115, "VK_F4"},
    {116, "VK_F5"},
    {117, "VK_F6"},
    {118, "VK_F7"},
    {119, "VK_F8"},
    {120, "VK_F9"},
    {121, "VK_F10"},
    {122, "VK_F11"},
    {123, "VK_F12"},
    {124, "VK_F13"},
    {125, "VK_F14"},
    {126, "VK_F15"},
    {127, "VK_F16"},
    {128, "VK_F17"},
    {129, "VK_F18"},
    {130, "VK_F19"},
    {131, "VK_F20"},
    {132, "VK_F21"},
    {133, "VK_F22"},
    {134, "VK_F23"},
    {135, "VK_F24"},
    {144, "VK_NUMLOCK"},
    {145, "VK_SCROLL"},
    {166, "VK_BROWSER_BACK"},
    {167, "VK_BROWSER_FORWARD"},
    {168, "VK_BROWSER_REFRESH"},
    {169, "VK_BROWSER_STOP"},
    {170, "VK_BROWSER_SEARCH"},
    {171, "VK_BROWSER_FAVORITES"},
    {172, "VK_BROWSER_HOME"},
    {173, "VK_VOLUME_MUTE"},
    {174, "VK_VOLUME_DOWN"},
    {175, "VK_VOLUME_UP"},
    {176, "VK_MEDIA_NEXT_TRACK"},
    {177, "VK_MEDIA_PREV_TRACK"},
    {178, "VK_MEDIA_STOP"},
    {179, "VK_MEDIA_PLAY_PAUSE"},
    {180, "VK_LAUNCH_MAIL"},
    {181, "VK_LAUNCH_MEDIA_SELECT"},
    {182, "VK_LAUNCH_APP1"},
    {183, "VK_LAUNCH_APP2"},
    {186, "VK_OEM_1"},
    {187, "VK_OEM_PLUS"},
    {188, "VK_OEM_COMMA"},
    {189, "VK_OEM_MINUS"},
    {190, "VK_OEM_PERIOD"},
    {191, "VK_OEM_2"},
    {192, "VK_OEM_3"},
    {219, "VK_OEM_4"},
    {220, "VK_OEM_5"},
    {221, "VK_OEM_6"},
    {222, "VK_OEM_7"},
    {223, "VK_OEM_8"},
};

// Names also accepted when reading.
constexpr NamedKey Aliases[] = {
    {21, "VK_HANGEUL"},
    {21, "VK_HANGUL"},
    {25, "VK_KANJI"},
};
} // namespace

uint32_t VX5KeyNameToCode(const std::string& name)
{
    if (name.size() < 4 || name.compare(0, 3, "VK_") != 0)
        return 0;
    if (name.size() == 4)
        return static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(name[3])));
    for (const NamedKey& key : Keys)
    {
        if (name == key.name)
            return key.code;
    }
    for (const NamedKey& key : Aliases)
    {
        if (name == key.name)
            return key.code;
    }
    return 0;
}

std::string VX5KeyCodeToName(uint32_t code)
{
    for (const NamedKey& key : Keys)
    {
        if (key.code == code)
            return key.name;
    }
    return std::string();
}
