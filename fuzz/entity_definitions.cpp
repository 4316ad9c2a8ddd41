// Fuzz target: any bytes read as an entity definition file must define types or raise VX5Exception,
// and every variable of every type defined must resolve on an entity of it or raise VX5Exception
// (variables that need themselves are refused, never followed without end). Unit types that read
// keep their shape: state ranges in order, unit sync directions, a default mode among the modes;
// factions made from their types name themselves or raise VX5Exception; the same bytes read as a
// sound group file give groups or raise VX5Exception; buffs made from buff types animate and write
// their icon within its bounds. Missile types resolve their mesh to one answer, and a unit's missile
// is accepted or refused with VX5Exception once the whole file is read. Cargo piles made from their
// types carry supplies or ore, and a type's tons per item never overflows an item count. Terrain
// props made from their types make their mesh and emitters without raising.
#include "game/brigades/RMBrigadePrototype.h"
#include "game/factions/RMEntityFaction.h"
#include "game/factions/RMEntityFactionPrototype.h"
#include "game/objects/RMEntityCargoPile.h"
#include "game/objects/RMEntityCargoPilePrototype.h"
#include "game/objects/RMEntityCargoPileType.h"
#include "game/scene/RMEntityTerrainProp.h"
#include "game/scene/RMEntityTerrainPropType.h"
#include "game/app/RMGamePrototypes.h"
#include "game/sound/RMSoundDesigner.h"
#include "game/units/RMEntityBuff.h"
#include "game/units/RMEntityBuffPrototype.h"
#include "game/units/RMEntityMissilePrototype.h"
#include "game/units/RMEntityMissileType.h"
#include "game/units/RMEntityUnitPrototype.h"
#include "game/units/RMEntityUnitType.h"
#include "game/world/RMProcessWideObjects.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityBase.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5FourCC.h"
#include "vx5/VX5Language.h"
#include "vx5/files/VX5FileReference.h"
#include "vx5/files/VX5Win32FileSystem.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ValueKinds.h"

#include "platform/PlatformDebugOutput.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <system_error>

namespace
{
// An application whose entity file system is a folder of its own, holding the input and a file
// that a definition may require.
class EntityFuzzApp : public VX5App
{
public:
    EntityFuzzApp()
    {
        std::error_code error;
        m_folder = std::filesystem::temp_directory_path(error) /
                   ("quendral-entity-fuzz-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(m_folder, error);
        std::ofstream(m_folder / "horse.xnt", std::ios::binary)
            << "<entity><class>guiwindow</class><type>horse</type><var id=\"legs\">4</var></entity>";
        auto* files = new VX5FileManager(nullptr);
        files->Init();
        files->Mount(new VX5Win32FileSystem(m_folder.wstring()), VX5FourCC("ENTS"));
        SetFileManager(files);
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        PlatformSetDebugSink([](const std::string&) {});
        // The articles that faction definitions may name, one of them without its adjective.
        VX5Language::FindTable(VX5LanguageGameTable)
            .LoadLanguageContent("fuzz.str",
                                 "%%LANGUAGE=en\n%%NAME=Wardens::NAME\n%%STRING=Wardens\n"
                                 "%%NAME=Wardens::ADJECTIVE\n%%STRING=Warden\n%%NAME=Raiders::NAME\n%%STRING=Raiders\n"
                                 "%%NAME=BuffForest\n%%STRING=In the forest\n",
                                 "en");
    }
    ~EntityFuzzApp() override
    {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    void WriteInput(const uint8_t* data, size_t size) const
    {
        std::ofstream(m_folder / "input.xnt", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    // A fresh manager with the built-in prototypes for each input.
    VX5EntityManager& FreshEntities()
    {
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
        entities->RegisterPrototype(&m_unitPrototype, RMEntityUnitPrototype::ClassKeyword);
        entities->RegisterPrototype(&m_brigadePrototype, RMBrigadePrototype::ClassKeyword);
        entities->RegisterPrototype(&m_factionPrototype, RMEntityFactionPrototype::ClassKeyword);
        entities->RegisterPrototype(&m_buffPrototype, RMEntityBuffPrototype::ClassKeyword);
        entities->RegisterPrototype(&m_missilePrototype, RMEntityMissilePrototype::ClassKeyword);
        entities->RegisterPrototype(&m_pilePrototype, RMEntityCargoPilePrototype::ClassKeyword);
        // The rest of the game's classes (the particle kinds among them); the ones above stay.
        RMRegisterGamePrototypes(*entities);
        return *entities;
    }

private:
    std::filesystem::path m_folder;
    RMEntityUnitPrototype m_unitPrototype;
    RMBrigadePrototype m_brigadePrototype;
    RMEntityFactionPrototype m_factionPrototype;
    RMEntityBuffPrototype m_buffPrototype;
    RMEntityMissilePrototype m_missilePrototype;
    RMEntityCargoPilePrototype m_pilePrototype;
};

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "A unit type read into a bad state: %s\n", what);
    std::abort();
}

// What every unit type that has read must hold, and its look-ups answering on every mode.
void CheckUnitType(const RMEntityUnitType& type)
{
    Check(type.defaultmode >= 0 && type.defaultmode < RMEntityUnitType::ModeCount, "default mode");
    for (int32_t index = 0; index < RMEntityUnitType::ModeCount; ++index)
    {
        const RMUnitMode* mode = type.GetMode(index);
        if (mode == nullptr)
            continue;
        for (int32_t kind = 0; kind < RMUnitAction::ActionTypeCount; ++kind)
        {
            for (const auto& action : mode->actions[static_cast<size_t>(kind)])
            {
                Check(action->firststate >= 0 && action->laststate >= action->firststate, "state range");
                for (const auto& sync : action->syncactions)
                    Check(std::fabs(std::hypot(sync->facing[0], sync->facing[1]) - 1.0f) < 1e-3f,
                          "sync direction");
            }
            type.PickRandomAction(index, kind);
            type.FindModeAction(index, kind, "", RMUnitAction::None, "");
        }
    }
}

// The input as a sound group file.
void ReadSoundGroups(VX5App& app, const uint8_t* data, size_t size)
{
    VX5ConfigNode root(&app, "", 0);
    // Without a sound manager: a group that names sounds is refused with its error.
    RMSoundDesigner designer(nullptr);
    try
    {
        root.ParseXML(reinterpret_cast<const char*>(data), static_cast<uint32_t>(size));
        root.Rewind();
        if (root.NextChild("soundgroupcache"))
            designer.LoadSoundGroups(*root.CurrentChild(), false);
    }
    catch (const VX5Exception&)
    {
    }
    for (auto it = designer.GetSoundGroups().begin(); it != designer.GetSoundGroups().end(); ++it)
        Check(!it->GetName().empty() && designer.FindSoundGroup(it->GetName()).IsValid(), "sound group name");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static EntityFuzzApp app;
    app.WriteInput(data, size);
    VX5EntityManager& entities = app.FreshEntities();
    try
    {
        entities.LoadEntityFile(VX5FileReference(L"input.xnt"));
    }
    catch (const VX5Exception&)
    {
    }
    ReadSoundGroups(app, data, size);
    for (const auto& [key, type] : entities.GetTypes())
    {
        if (const auto* unitType = dynamic_cast<const RMEntityUnitType*>(type))
        {
            CheckUnitType(*unitType);
            try
            {
                unitType->CheckMissileType();
            }
            catch (const VX5Exception&)
            {
            }
        }
        // The mesh is looked up once and kept: a second look gives the same answer.
        if (auto* missileType = dynamic_cast<RMEntityMissileType*>(type))
        {
            try
            {
                VX5EntityBaseType* mesh = missileType->ResolveMeshType();
                Check(missileType->ResolveMeshType() == mesh, "missile mesh");
            }
            catch (const VX5Exception&)
            {
            }
        }
        // A type may name parts that the input does not define (a dialog's layout): making it is
        // then refused with an error, like a definition that does not read.
        std::unique_ptr<VX5EntityBase> entity;
        try
        {
            entity.reset(entities.CreateFromType(type));
        }
        catch (const VX5Exception&)
        {
            continue;
        }
        if (entity == nullptr)
            continue;
        // A buff fades, flashes and fades out, and writes one icon quad into room for one.
        if (auto* buff = dynamic_cast<RMEntityBuff*>(entity.get()))
        {
            for (float step : {250.0f, 250.0f, 1.0f, 700.0f, 1300.0f})
                buff->Think(step);
            Check(buff->GetAlpha() >= 0.0f && buff->GetAlpha() <= 1.0f, "buff alpha");
            RMQuadVertex quad[4];
            RMQuadVertex* cursor = quad;
            int32_t remaining = 1;
            buff->AddBillboard(VX5Vector3D(), VX5Vector3D(1.0f, 0.0f, 0.0f), VX5Vector3D(0.0f, 1.0f, 0.0f), 1.0f, 1.0f,
                               cursor, remaining);
            Check(cursor == quad + 4 && remaining == 0, "buff icon");
            buff->FadeOut();
        }
        // A pile of any type carries supplies or ore and counts its items without overflow.
        if (const auto* pile = dynamic_cast<const RMEntityCargoPile*>(entity.get()))
        {
            const RMEntityCargoPileType* pileType = pile->GetPileType();
            Check(pileType->GetCargoType() == RMCmdObject::CargoSupplies ||
                      pileType->GetCargoType() == RMCmdObject::CargoOre,
                  "pile cargo kind");
            RMEntityCargoPile::CountUp(100.0f / pileType->GetTonsPerItem());
        }
        // A prop makes what its type names that can be made, never raising, and holds at most one
        // emitter a particle line.
        if (auto* prop = dynamic_cast<RMEntityTerrainProp*>(entity.get()))
        {
            prop->CacheResources(nullptr);
            Check(prop->GetEmitterCount() <= prop->GetPropType()->GetParticleEntries().size(), "prop emitters");
            prop->FreeMeshAndEmitters();
        }
        // A faction names itself from the string table or says that it cannot.
        if (const auto* faction = dynamic_cast<const RMEntityFaction*>(entity.get()))
        {
            try
            {
                faction->GetName();
                faction->GetAdjective();
            }
            catch (const VX5Exception&)
            {
            }
        }
        for (const auto& [name, chain] : type->GetVariables())
        {
            float value = 0.0f;
            try
            {
                entity->ResolveVariableText("Vars.'" + name + "'", &value, VX5ValueKindFloat, 0);
            }
            catch (const VX5Exception&)
            {
            }
        }
    }
    return 0;
}
