// RMScriptCommandAddBrigade: the script command "addbrigade", which puts a new brigade into the running game.
#pragma once

#include "game/brigades/RMBrigade.h"
#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>

class RMGame;

/*
 * "addbrigade [-faction f] [-captorfaction f] [-pos x y] [-home ref] [-container ref] [-tag t]
 * [-camp] [-food n] [-units n] [-captivestate normal|routing|surrendered|slave|rebel]
 * [-initiative n] [-logistics n] [-heroics n] [-engineering n] [-name s] [-tooltip s] [-pedia s]
 * <brigade type>": a brigade of the type (class "brigade") with a fresh id in 0x10000 to 0x1FFFF,
 * of the faction ("Korthenia" by default, letter case ignored), at the position (the view centre
 * when none is given) or inside the container, with its units, skills, food, texts, home and
 * captive state, filed with the faction that controls it. References name "selected", an id
 * (a first digit) or a tag. The three texts are names of the game's string table, held as indices.
 *
 * Any read error becomes the usage text. Once the brigade exists, any failure marks it deleted
 * (the brigade scheduler drops it) and goes on to the script. The command holds only its line:
 * running it twice makes two brigades. No game: CannotAct.
 */
class RMScriptCommandAddBrigade : public VX5ScriptCommand
{
public:
    static constexpr float Unset = std::numeric_limits<float>::infinity();
    static constexpr uint32_t IdAndMask = 0xFFFF;
    static constexpr uint32_t IdOrMask = 0x10000;

    uint32_t Execute(float frameTime, float elapsedMs, VX5Script& script) override;

    void ReadParams(SerializerKeyList& list);
    void AppendParams(std::wstring& line);

    const std::string& GetBrigadeType() const { return m_brigadeType; }
    const VX5Vector& GetPosition() const { return m_position; }
    const std::string& GetFactionName() const { return m_factionName; }
    uint32_t GetName() const { return m_name; }
    RMBrigade::BrigadeCaptiveState GetCaptiveState() const { return m_captiveState; }

    // A skill option's level: a negative option takes the type's starting value rounded (halves
    // up), any other is limited to the top level.
    static uint32_t ChooseSkillLevel(int32_t option, float typeValue);

private:
    void ReadOptions(SerializerKeyList& list);
    // The options in their read order, then the entity type.
    template <class Option, class Param> void EachParam(Option option, Param param);
    // Steps after the brigade exists, in their order; any failure leaves it to the caller.
    void Build(RMGame& game, RMBrigade& brigade, const VX5Vector& position) const;
    void PlaceInContainer(RMGame& game, RMBrigade& brigade) const;
    void PlaceOnMap(RMBrigade& brigade) const;
    void LinkHome(RMGame& game, RMBrigade& brigade) const;
    void ApplyCaptiveState(RMBrigade& brigade) const;

    std::string m_className = "brigade";
    std::string m_brigadeType;
    VX5Vector m_position{Unset, Unset};
    std::string m_factionName = "Korthenia";
    std::string m_captorFactionName;
    std::wstring m_home;
    std::wstring m_tag;
    bool m_camp = false;
    float m_food = -1.0f;
    std::wstring m_container;
    uint32_t m_units = 0;
    uint32_t m_name = 0;
    uint32_t m_tooltip = 0;
    uint32_t m_pedia = 0;
    int32_t m_initiative = -1;
    int32_t m_logistics = -1;
    int32_t m_heroics = -1;
    int32_t m_engineering = -1;
    RMBrigade::BrigadeCaptiveState m_captiveState = RMBrigade::CaptiveNormal;
    // The words of the line for the captive state and the three string-table entries (name,
    // tooltip, article), as read and as written back.
    std::string m_captiveStateText = "normal";
    std::array<std::string, 3> m_texts;
};
