// RMBindingImages: the page-layout image texts that stand for mouse buttons, mouse axes and keys when
// the game shows a key binding to the player.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Every text is one page-layout image element naming an image, such as
// "<img src='BindingMouseLeft'/>". The input manager keeps them in four registries (by button,
// by axis direction, by set of inputs, and one text for a doubled input); start-up fills them
// from these tables.

// The mouse axes, as the input devices name them.
enum class RMBindingAxis : uint32_t
{
    X,
    Y,
    Z,
    Rx,
};

struct RMMouseButtonImage
{
    uint32_t button; // 0 left, 1 right, 2 middle, 3 back, 4 forward
    const char* image;
};

// One direction of a mouse axis: direction 0 is up or left, 1 down or right.
struct RMMouseAxisImage
{
    RMBindingAxis axis;
    uint32_t direction;
    const char* image;
};

struct RMAxisDirection
{
    RMBindingAxis axis;
    uint32_t direction;
};

// A set of mouse axis directions shown as one image.
struct RMMouseAxisSetImage
{
    std::span<const RMAxisDirection> directions;
    const char* image;
};

// A set of keyboard keys shown as one image.
struct RMKeySetImage
{
    std::span<const uint32_t> keys; // virtual-key codes
    const char* image;
};

// One keyboard key: its virtual-key code and its image ("<img src='BindingKeyA'/>").
struct RMKeyImage
{
    uint32_t key;
    std::string image;
};

// The scale of every axis registration.
constexpr float RMBindingAxisScale = 1.0f;

std::span<const RMMouseButtonImage> RMMouseButtonImages();
std::span<const RMMouseAxisImage> RMMouseAxisImages();
// The text that stands for a double click.
const char* RMDoubleInputImage();
std::span<const RMMouseAxisSetImage> RMMouseAxisSetImages();
std::span<const RMKeySetImage> RMKeySetImages();
// The letters A to Z, the digits 0 to 9, then the named keys, in registration order.
const std::vector<RMKeyImage>& RMKeyImages();

class VX5InputManager;
// Gives the input manager every text of these tables: the mouse buttons, the mouse axis
// directions, the double press, the sets and the keyboard keys.
void RMRegisterBindingImages(VX5InputManager& input);
