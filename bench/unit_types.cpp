// Benchmarks of the unit definitions: loading and reloading 100 unit types of eight modes each (set
// beside the plain entity definitions' figures), and the action look-ups that run per unit.
#include "BenchDefinitionFolder.h"

#include "game/units/RMEntityUnitPrototype.h"
#include "game/units/RMEntityUnitType.h"
#include "vx5/files/VX5FileReference.h"

#include "platform/PlatformDebugOutput.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

namespace
{
// Feeds both the number of entities written to units.xnt and the item counts of the load and
// reload benchmarks, so their rates read as unit types per second whatever its value.
constexpr int32_t TypeCount = 100;
// The two look-up benchmarks step through these modes with a mask of 7, which covers the whole
// list only while it holds exactly eight entries.
const std::array<const char*, 8> Modes = {"foot",      "horseback", "routing",   "footpack",
                                          "footsword", "slave",     "slavepack", "rebel"};

// A folder below the system's temporary folder with one skeleton file and one file of 100 unit
// types, removed at the end.
class UnitFolder : public BenchDefinitionFolder
{
public:
    UnitFolder() : BenchDefinitionFolder("quendral-unit-bench-")
    {
        std::string bones = "<?xml version=\"1.0\"?>\n<entity><class>skeleton</class><type>benchbones</type>";
        // Two Idle variants, then the other actions, each a run of one or two states.
        const std::array<std::pair<const char*, const char*>, 10> states = {{{"Idle", "a"},
                                                                             {"", ""},
                                                                             {"Idle", "b"},
                                                                             {"Walk", ""},
                                                                             {"", ""},
                                                                             {"Run", ""},
                                                                             {"AttackMelee", ""},
                                                                             {"", ""},
                                                                             {"Dying", ""},
                                                                             {"Dead", ""}}};
        // An entry with an empty name lengthens the run of the action before it. The ten entries
        // thus give Idle a two states, Idle b one, Walk two, Run one, AttackMelee two, and Dying
        // and Dead one each.
        for (const auto& [name, variant] : states)
        {
            bones += "<skeletonstate>";
            // An unnamed state gets a duration only. With a name element, even an empty one, it
            // would no longer be written as a plain continuation of the run before it.
            if (*name != '\0')
                bones += std::string("<name>") + name + "</name><variant>" + variant +
                         "</variant><probabilityweight>1</probabilityweight>";
            bones += "<duration>0.5</duration></skeletonstate>";
        }
        Write("bones.xnt", bones + "</entity>\n");
        std::string units = "<?xml version=\"1.0\"?>\n";
        // One pass of the file covers 100 types with eight modes each and three actions per mode,
        // so a load reads 800 modes and 2,400 actions.
        for (int32_t k = 0; k < TypeCount; ++k)
        {
            units += "<entity><class>unit</class><type>unit" + std::to_string(k) + "</type>";
            // The modes differ in their id alone. Each names the skeleton benchbones, which is why
            // bones.xnt is read before this file.
            for (const char* mode : Modes)
                units +=
                    std::string("<mode><id>") + mode +
                    "</id><skeleton type=\"stringlist\">skeleton, benchbones</skeleton>"
                    "<soundlayerflags type=\"stringlist\">infantryheavy, shield</soundlayerflags>"
                    "<turnspeed>4</turnspeed><movestyle>cavalry</movestyle>"
                    "<action actiontype=\"Walk\"><defaultspeed>1.2</defaultspeed>"
                    "<soundtrigger sound=\"actionfootsteps\"><frame>3</frame></soundtrigger></action>"
                    "<action actiontype=\"AttackMelee\"><particletrigger particletype=\"dust\"/>"
                    "<syncaction actiontype=\"Dying\"><dir type=\"stringlist\">0, 1</dir><frame>6</frame>"
                    "</syncaction></action><action actiontype=\"Idle\" variant=\"extra\"><weight>2</weight>"
                    "<sameas type=\"stringlist\">Run, , , </sameas></action></mode>";
            units += "<firepos type=\"stringlist\">0, 1, 0</firepos></entity>\n";
        }
        Write("units.xnt", units);
    }
};

// An application over the folder with the built-in prototypes and the unit prototype.
class UnitBenchApplication : public BenchDefinitionApplication
{
public:
    explicit UnitBenchApplication(const std::wstring& folder) : BenchDefinitionApplication(folder)
    {
        // The sink drops every debug message it is given, so printing them adds nothing to the
        // timings. It is set before Fresh(), so it also covers the first read of the skeletons.
        PlatformSetDebugSink([](const std::string&) {});
        Fresh();
    }
    // A new entity manager with the skeletons read.
    VX5EntityManager& Fresh()
    {
        VX5EntityManager* entities = &FreshEntities();
        // A new manager has to be given the unit prototype before units.xnt is loaded into it,
        // since that file holds entities of class unit. The same prototype object is registered
        // with each manager in turn.
        entities->RegisterPrototype(&m_units, RMEntityUnitPrototype::ClassKeyword);
        entities->LoadEntityFile(VX5FileReference(L"bones.xnt"));
        return *entities;
    }

private:
    // Registered by address, so it is kept as a member for the life of the application rather than
    // made inside Fresh().
    RMEntityUnitPrototype m_units;
};

// Times a first load: each iteration starts from a manager that holds the skeletons but no unit
// types.
void BM_LoadUnitTypes(benchmark::State& state)
{
    const UnitFolder folder;
    UnitBenchApplication app(folder.WideText());
    for (auto _ : state)
    {
        // The new manager and its read of bones.xnt stay outside the measured time. Without a new
        // one, the second iteration would load types that are already there.
        state.PauseTiming();
        VX5EntityManager& entities = app.Fresh();
        state.ResumeTiming();
        entities.LoadEntityFile(VX5FileReference(L"units.xnt"));
    }
    state.SetItemsProcessed(state.iterations() * TypeCount);
}
BENCHMARK(BM_LoadUnitTypes)->Unit(benchmark::kMillisecond);

// Here one manager is kept for the whole run. The first load happens before the loop, so every
// timed pass works on the 100 types already present.
void BM_ReloadUnitTypes(benchmark::State& state)
{
    const UnitFolder folder;
    UnitBenchApplication app(folder.WideText());
    VX5EntityManager& entities = app.Fresh();
    entities.LoadEntityFile(VX5FileReference(L"units.xnt"));
    for (auto _ : state)
        entities.ReloadEntityFile(VX5FileReference(L"units.xnt"));
    state.SetItemsProcessed(state.iterations() * TypeCount);
}
BENCHMARK(BM_ReloadUnitTypes)->Unit(benchmark::kMillisecond);

// The look-ups on one loaded type.
class LoadedUnit
{
public:
    // The folder is declared before the application because its path is needed to build it.
    // Destruction runs the other way round, so the application is gone before the files are
    // removed.
    LoadedUnit() : m_app(m_folder.WideText())
    {
        VX5EntityManager& entities = m_app.Fresh();
        entities.LoadEntityFile(VX5FileReference(L"units.xnt"));
        // The cast gives null if no such type is found, and Type() dereferences the pointer
        // unchecked. The name must therefore be one the folder writes, which are unit0 to unit99.
        m_type = dynamic_cast<RMEntityUnitType*>(
            entities.FindType({.className = "unit", .typeName = "unit7"}, RMEntityUnitType::ClassId));
    }
    const RMEntityUnitType& Type() const { return *m_type; }

private:
    UnitFolder m_folder;
    UnitBenchApplication m_app;
    RMEntityUnitType* m_type = nullptr;
};

void BM_PickRandomAction(benchmark::State& state)
{
    const LoadedUnit unit;
    // A fixed seed makes the std::rand sequence the same on each run, so picks drawn from it can
    // be compared between runs.
    std::srand(7);
    int32_t mode = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(unit.Type().PickRandomAction(mode, RMUnitAction::Idle));
        // Wraps without a branch: after mode 7, 8 & 7 gives 0 again.
        mode = (mode + 1) & 7;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PickRandomAction);

void BM_FindModeAction(benchmark::State& state)
{
    const LoadedUnit unit;
    int32_t mode = 0;
    for (auto _ : state)
    {
        // Each mode in units.xnt declares an Idle action with the variant "extra", so the look-up
        // asks every mode for an action its definition names.
        benchmark::DoNotOptimize(
            unit.Type().FindModeAction(mode, RMUnitAction::Idle, "extra", RMUnitAction::None, ""));
        mode = (mode + 1) & 7;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindModeAction);
} // namespace
