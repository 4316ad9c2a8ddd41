// RMBindingImages: the image tables of mouse buttons, axes, sets and keys.
#include "game/app/RMBindingImages.h"

#include "platform/PlatformVirtualKeys.h"
#include "vx5/VX5InputManager.h"
#include "vx5/VX5UTF8Strings.h"

#include <set>

namespace
{
// The numbers are the codes that RMRegisterBindingImages puts in a mouse button's descriptor. The
// markup is narrow text and is widened only when registered.
constexpr RMMouseButtonImage MouseButtons[] = {
    {0, "<img src='BindingMouseLeft'/>"},    {1, "<img src='BindingMouseRight'/>"},
    {2, "<img src='BindingMouseMiddle'/>"},  {3, "<img src='BindingMouseBack'/>"},
    {4, "<img src='BindingMouseForward'/>"},
};

// The second value is the direction that MouseAxis turns into a sign: 0 is negative and 1
// positive, so the up image belongs to negative Y and the right image to positive X.
constexpr RMMouseAxisImage MouseAxes[] = {
    {RMBindingAxis::Z, 0, "<img src='BindingMouseScrollUp'/>"},
    {RMBindingAxis::Z, 1, "<img src='BindingMouseScrollDown'/>"},
    {RMBindingAxis::Y, 0, "<img src='BindingMouseAxisUp'/>"},
    {RMBindingAxis::X, 1, "<img src='BindingMouseAxisRight'/>"},
    {RMBindingAxis::Y, 1, "<img src='BindingMouseAxisDown'/>"},
    {RMBindingAxis::X, 0, "<img src='BindingMouseAxisLeft'/>"},
};

// A set names both directions of each axis it covers, because MouseAxis makes a separate
// descriptor for each one.
constexpr RMAxisDirection MouseXY[] = {
    {RMBindingAxis::X, 0},
    {RMBindingAxis::X, 1},
    {RMBindingAxis::Y, 0},
    {RMBindingAxis::Y, 1},
};
constexpr RMAxisDirection MouseZ[] = {
    {RMBindingAxis::Z, 0},
    {RMBindingAxis::Z, 1},
};
// Shares its image with MouseZ, so Z together with Rx looks the same to the player as Z alone.
constexpr RMAxisDirection MouseZRx[] = {
    {RMBindingAxis::Z, 0},
    {RMBindingAxis::Z, 1},
    {RMBindingAxis::Rx, 0},
    {RMBindingAxis::Rx, 1},
};

constexpr RMMouseAxisSetImage MouseAxisSets[] = {
    {MouseXY, "<img src='BindingMouseXY'/>"},
    {MouseZ, "<img src='BindingMouseZ'/>"},
    {MouseZRx, "<img src='BindingMouseZ'/>"},
};

// Letter keys have their uppercase character as key code, so 'W' is 87; a lowercase letter would
// name a different key.
constexpr uint32_t WASD[] = {'W', 'A', 'S', 'D'};
constexpr RMKeySetImage KeySets[] = {
    {WASD, "<img src='BindingWASD'/>"},
};

// The name is the tail of an image name, not text to show, so changing it changes which image is
// asked for.
struct NamedKey
{
    const char* name;
    uint32_t key;
};

// Holds keys whose code is not their own character. The OEM entries are named after the US layout,
// where PlatformVK_OEM_3 carries the tilde; another layout can print something else on that key.
constexpr NamedKey NamedKeys[] = {
    {"Space", PlatformVK_SPACE},
    {"Escape", PlatformVK_ESCAPE},
    {"F1", PlatformVK_F1},
    {"F2", PlatformVK_F2},
    {"F3", PlatformVK_F3},
    {"F4", PlatformVK_F4},
    {"F5", PlatformVK_F5},
    {"F6", PlatformVK_F6},
    {"F7", PlatformVK_F7},
    {"F8", PlatformVK_F8},
    {"F9", PlatformVK_F9},
    {"F10", PlatformVK_F10},
    {"F11", PlatformVK_F11},
    {"F12", PlatformVK_F12},
    {"Pause", PlatformVK_PAUSE},
    {"Ctrl", PlatformVK_CONTROL},
    {"Tilde", PlatformVK_OEM_3},
    {"Minus", PlatformVK_OEM_MINUS},
    {"Equals", PlatformVK_OEM_PLUS},
    {"Shift", PlatformVK_SHIFT},
    {"LeftBracket", PlatformVK_OEM_4},
    {"RightBracket", PlatformVK_OEM_6},
    {"BackSlash", PlatformVK_OEM_5},
    {"Alt", PlatformVK_MENU},
    {"SemiColon", PlatformVK_OEM_1},
    {"Apostrophe", PlatformVK_OEM_7},
    {"Enter", PlatformVK_RETURN},
    {"Comma", PlatformVK_OEM_COMMA},
    {"Period", PlatformVK_OEM_PERIOD},
    {"Slash", PlatformVK_OEM_2},
    {"Ins", PlatformVK_INSERT},
    {"Del", PlatformVK_DELETE},
    {"Home", PlatformVK_HOME},
    {"End", PlatformVK_END},
    {"PgUp", PlatformVK_PRIOR},
    {"PgDn", PlatformVK_NEXT},
    {"Up", PlatformVK_UP},
    {"Left", PlatformVK_LEFT},
    {"Down", PlatformVK_DOWN},
    {"Tab", PlatformVK_TAB},
    {"Right", PlatformVK_RIGHT},
    {"NumPad1", PlatformVK_NUMPAD1},
    {"NumPad2", PlatformVK_NUMPAD2},
    {"NumPad3", PlatformVK_NUMPAD3},
    {"NumPad4", PlatformVK_NUMPAD4},
    {"NumPad5", PlatformVK_NUMPAD5},
    {"NumPad6", PlatformVK_NUMPAD6},
    {"NumPad7", PlatformVK_NUMPAD7},
    {"NumPad8", PlatformVK_NUMPAD8},
    {"NumPad9", PlatformVK_NUMPAD9},
    {"Backspace", PlatformVK_BACK},
};

std::string KeyImage(const std::string& name)
{
    // "F1" gives <img src='BindingKeyF1'/>. The name goes in unescaped, so it must not contain a
    // single quote, which would end the attribute.
    return "<img src='BindingKey" + name + "'/>";
}

// The mouse axis of a direction: by its axis type, positive for direction 1.
VX5InputAxis MouseAxis(RMBindingAxis axis, uint32_t direction)
{
    VX5InputAxis input;
    input.device = VX5InputMouseId();
    input.kind = VX5InputAxis::ByType;
    // There is no default case, so a new RMBindingAxis value needs its own case to get an axis
    // type.
    switch (axis)
    {
    case RMBindingAxis::X:
        input.id = VX5InputXAxis();
        break;
    case RMBindingAxis::Y:
        input.id = VX5InputYAxis();
        break;
    case RMBindingAxis::Z:
        input.id = VX5InputZAxis();
        break;
    case RMBindingAxis::Rx:
        input.id = VX5InputRxAxis();
        break;
    }
    input.positive = direction != 0;
    // Device, kind and sensitivity are the same for each mouse axis, so two of these descriptors
    // differ only in id and sign.
    input.sensitivity = RMBindingAxisScale;
    return input;
}

// A keyboard key acting as an axis, as the controls file writes a key that pans ("buttonvkey").
VX5InputAxis KeyAxis(uint32_t key)
{
    VX5InputAxis input;
    input.device = VX5InputKeyboardId();
    input.kind = VX5InputAxis::ByKey;
    // The key code occupies only the first field of the id; the sign and sensitivity keep their
    // defaults, unlike in MouseAxis.
    input.id.Data1 = key;
    return input;
}

std::vector<RMKeyImage> MakeKeyImages()
{
    std::vector<RMKeyImage> images;
    // Letter and digit keys are named by their character, whose code is the key's code.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        images.push_back({static_cast<uint32_t>(letter), KeyImage(std::string(1, letter))});
    for (char digit = '0'; digit <= '9'; ++digit)
        images.push_back({static_cast<uint32_t>(digit), KeyImage(std::string(1, digit))});
    // Named keys follow the letters and digits. A key listed twice would appear twice in the
    // result, as nothing here removes duplicates.
    for (const NamedKey& named : NamedKeys)
        images.push_back({named.key, KeyImage(named.name)});
    return images;
}
} // namespace

std::span<const RMMouseButtonImage> RMMouseButtonImages()
{
    // The span views a constant array with static storage, so it stays valid for the whole run.
    return MouseButtons;
}

std::span<const RMMouseAxisImage> RMMouseAxisImages()
{
    return MouseAxes;
}

const char* RMDoubleInputImage()
{
    return "<img src='BindingX2'/>";
}

std::span<const RMMouseAxisSetImage> RMMouseAxisSetImages()
{
    return MouseAxisSets;
}

std::span<const RMKeySetImage> RMKeySetImages()
{
    return KeySets;
}

const std::vector<RMKeyImage>& RMKeyImages()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid. C++
    // makes this initialisation happen once even when threads race to it.
    static const std::vector<RMKeyImage> images = MakeKeyImages();
    return images;
}

// Gives the input manager the text for single mouse buttons and axes, the doubled input, the axis
// sets and the keyboard keys. An image added to one of the tables is registered without a change
// here, provided its kind of input already has a loop.
void RMRegisterBindingImages(VX5InputManager& input)
{
    for (const RMMouseButtonImage& image : MouseButtons)
    {
        VX5InputButton button;
        button.device = VX5InputMouseId();
        button.code = image.button;
        input.SetButtonText(button, VX5ToWide(image.image));
    }
    for (const RMMouseAxisImage& image : MouseAxes)
        input.SetAxisText(MouseAxis(image.axis, image.direction), VX5ToWide(image.image));
    input.SetDoubleText(VX5ToWide(RMDoubleInputImage()));
    for (const RMMouseAxisSetImage& image : MouseAxisSets)
    {
        // The set is what the text is registered for, so the order of the directions in the table
        // does not matter and a repeated one has no effect.
        std::set<VX5InputAxis> axes;
        for (const RMAxisDirection& direction : image.directions)
            axes.insert(MouseAxis(direction.axis, direction.direction));
        input.SetAxesText(axes, VX5ToWide(image.image));
    }
    // These keys are registered as axes, separately from the buttons below. W thus has two texts:
    // BindingWASD as part of the four panning keys, and BindingKeyW as a single button.
    for (const RMKeySetImage& image : KeySets)
    {
        std::set<VX5InputAxis> axes;
        for (uint32_t key : image.keys)
            axes.insert(KeyAxis(key));
        input.SetAxesText(axes, VX5ToWide(image.image));
    }
    for (const RMKeyImage& image : RMKeyImages())
    {
        VX5InputButton button;
        button.device = VX5InputKeyboardId();
        button.code = image.key;
        // Marks the code as a virtual key, which is what the table holds, such as 65 for A. The
        // mouse buttons above leave this flag at its default.
        button.codeIsVirtualKey = 1;
        input.SetButtonText(button, VX5ToWide(image.image));
    }
}
