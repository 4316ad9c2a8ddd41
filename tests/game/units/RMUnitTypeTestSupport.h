// RMUnitTypeTestSupport: unit types read from XML text in a loading application with a game and a
// sound designer, and the small skeletons and definitions the unit type tests read.
#pragma once

#include "game/RMLoadingTestSupport.h"
#include "game/sound/RMSoundDesigner.h"
#include "vx5/VX5SoundManager.h"
#include "game/units/RMEntityUnitType.h"
#include "support/EntityTestSupport.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One skeleton state: its name ("" for an unnamed state), variant, next name and weight, and its
// duration.
struct TestSkeletonState
{
    TestSkeletonState(std::string stateName, float stateDuration, std::string stateVariant = "",
                      std::string stateNextName = "", float stateWeight = 0.0f)
        : name(std::move(stateName)), duration(stateDuration), variant(std::move(stateVariant)),
          nextName(std::move(stateNextName)), weight(stateWeight)
    {
    }

    std::string name;
    float duration;
    std::string variant;
    std::string nextName;
    float weight;
};

class RMUnitTypeFixture : public RMLoadingFixture
{
protected:
    RMUnitTypeFixture()
    {
        App()->SetSoundManager(new VX5SoundManager(App()));
        auto* designer = new RMSoundDesigner(App());
        App()->SetSoundDesigner(designer);
        const ParsedDefinition groups = ParseDefinition(
            App(), "<soundgroupcache><soundgroup name=\"clash\"><sound wildcard=\"false\"><file>clash.wav</file>"
                   "</sound></soundgroup><soundgroup name=\"steps\"><mintocache>0</mintocache>"
                   "<probability>0.5</probability></soundgroup></soundgroupcache>");
        designer->LoadSoundGroups(*groups.definition, false);
    }

    // Defines every entity of the XML text (skeletons, meshes) with the application's manager.
    void Define(const std::string& xml) const
    {
        VX5ConfigNode root(App(), "", 0);
        root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
        root.Rewind();
        while (root.NextChild("entity"))
            App()->GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false);
    }
    // A skeleton type of the states, named name.
    void DefineSkeleton(const std::string& name, const std::vector<TestSkeletonState>& states) const
    {
        Define(SkeletonXML(name, states));
    }
    static std::string SkeletonXML(const std::string& name, const std::vector<TestSkeletonState>& states)
    {
        std::string xml = "<entity><class>skeleton</class><type>" + name + "</type>";
        for (const TestSkeletonState& state : states)
        {
            xml += "<skeletonstate>";
            if (!state.name.empty())
                xml += "<name>" + state.name + "</name><variant>" + state.variant + "</variant><nextname>" +
                       state.nextName + "</nextname><probabilityweight>" + std::to_string(state.weight) +
                       "</probabilityweight>";
            xml += "<duration>" + std::to_string(state.duration) + "</duration></skeletonstate>";
        }
        return xml + "</entity>";
    }

    // A unit type read from a definition whose body (inside "entity", after its class and type) is
    // body; raises what the type's reading raises.
    std::unique_ptr<RMEntityUnitType> MakeType(const std::string& body, const std::string& name = "soldier")
    {
        m_definition = ParseDefinition(App(), Definition(body, name));
        return std::make_unique<RMEntityUnitType>(App(), m_definition.definition);
    }
    static std::string Definition(const std::string& body, const std::string& name = "soldier")
    {
        return "<entity><class>unit</class><type>" + name + "</type>" + body + "</entity>";
    }
    // A "mode" entry of the id with the body.
    static std::string Mode(const std::string& id, const std::string& body)
    {
        return "<mode><id>" + id + "</id>" + body + "</mode>";
    }
    // Reads body as the definition again into type.
    void Reload(RMEntityUnitType& type, const std::string& body, const std::string& name = "soldier")
    {
        m_reloaded = ParseDefinition(App(), Definition(body, name));
        type.Reload(m_reloaded.definition);
    }

    ParsedDefinition m_definition;
    ParsedDefinition m_reloaded;
};
