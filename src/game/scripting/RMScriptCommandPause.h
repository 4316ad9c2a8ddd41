// RMScriptCommandPause: the script command "pause", which sets the player's or the system's pause.
#pragma once

#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Serialize.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

/*
 * "pause [paused] [user|sys|all]": bit 1 of the type sets the player's pause through the game
 * (the pause icon follows it), then bit 2 the system pause, both to the paused value. Without
 * arguments it clears the player's pause. No game: CannotAct.
 */
class RMScriptCommandPause : public VX5ScriptCommand
{
public:
    enum class PauseType : uint32_t
    {
        User = 1,
        System = 2,
        All = 3,
    };

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    bool IsPausing() const { return m_paused; }
    PauseType GetPauseType() const { return m_type; }

private:
    bool m_paused = false;
    PauseType m_type = PauseType::User;
};

// The pause type by name: "user", "sys", "all".
template <>
class VX5BoundSerializer<RMScriptCommandPause::PauseType> : public VX5BoundSerializerEnum<RMScriptCommandPause::PauseType>
{
public:
    VX5BoundSerializer(RMScriptCommandPause::PauseType* object,
                       std::unique_ptr<VX5Serializer<RMScriptCommandPause::PauseType>> serializer,
                       std::unique_ptr<VX5PropertySerializerABC> accessor)
        : VX5BoundSerializerEnum(object, std::move(serializer), std::move(accessor),
                                 {{RMScriptCommandPause::PauseType::User, "user"},
                                  {RMScriptCommandPause::PauseType::System, "sys"},
                                  {RMScriptCommandPause::PauseType::All, "all"}})
    {
    }
};
