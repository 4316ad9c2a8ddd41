// RMScriptCommandDraw: the script command "draw", which switches the world scene's drawing layers and debug
// views.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Serialize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/*
 * "draw <on|off|toggle|set> [flag ...]": the mode comes first, then any number of draw flag
 * names ("trees" … "music", "default"), all matched exactly; a word outside either table fails
 * the line with the enumeration error. The named bits together (none: 0) are set, cleared,
 * inverted or made the whole draw-flag word of the scene. No game: CannotAct; no scene: the
 * no-scene error.
 *
 * Written back as read: the mode word, then the flag names in their order.
 */
class RMScriptCommandDraw : public VX5ScriptCommand
{
public:
    enum class Mode : int32_t
    {
        On = 0,
        Off = 1,
        Toggle = 2,
        Set = 3,
    };

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    Mode GetMode() const { return m_mode; }
    // The bits of every listed flag together.
    uint32_t GetMask() const { return m_mask; }

private:
    Mode m_mode = Mode::On;
    // The flag names as read, and their bits.
    std::vector<std::string> m_flagNames;
    uint32_t m_mask = 0;
};

// The draw modes by name.
template <>
class VX5BoundSerializer<RMScriptCommandDraw::Mode> : public VX5BoundSerializerEnum<RMScriptCommandDraw::Mode>
{
public:
    VX5BoundSerializer(RMScriptCommandDraw::Mode* object,
                       std::unique_ptr<VX5Serializer<RMScriptCommandDraw::Mode>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMScriptCommandDraw::Mode::On, "on"},
                                  {RMScriptCommandDraw::Mode::Off, "off"},
                                  {RMScriptCommandDraw::Mode::Toggle, "toggle"},
                                  {RMScriptCommandDraw::Mode::Set, "set"}})
    {
    }
};
