// Benchmark: 10,000 commands with three variables each saved and loaded in XML text and in Fast Infoset.
#include "../tests/game/objects/RMCommandStateSetup.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Save turns commands into an element tree and Write turns the tree into bytes, in the form chosen
// by the benchmark's argument. The save benchmark makes its commands once and times both steps;
// the load benchmark prepares the bytes once and times parsing them and rebuilding the commands.
// Both share one World, whose application and target the commands are made with.
constexpr uint32_t Commands = 10000;
// A campaign's commands must save within 100 ms: 10 us per command each way.
constexpr double BudgetMicrosecondsPerCommand = 10.0;

// The values travel as the benchmark's integer argument and are cast back there, so 0 in a run's
// name means text and 1 means Fast Infoset.
enum class Form
{
    Text,
    FastInfoset,
};

// Built on the first call and kept until the program ends, so it outlives the commands, which are
// local to the benchmarks.
RMCommandStateWorld& World()
{
    static RMCommandStateWorld world;
    return world;
}

// The commands of a campaign: half aimed at the raid node, each with a float, a vector and an
// unnamed count.
std::vector<std::unique_ptr<RMEntityCommand>> MakeCommands()
{
    std::vector<std::unique_ptr<RMEntityCommand>> commands;
    for (uint32_t k = 0; k < Commands; ++k)
    {
        // Even numbers are sieges with a target, odd ones moves with a null target. For k = 3 that
        // is a move to (1.5, 1) with progress day 0.75 and a count of 3.
        const bool aimed = k % 2 == 0;
        commands.push_back(RMEntityCommand::CreateCommand(World().App(), aimed ? "siege" : "move",
                                                          aimed ? &World().Target() : nullptr,
                                                          VX5Vector(0.5f * k, 1.0f), VX5Vector(0.0f, 1.0f), aimed));
        RMEntityCommand& command = *commands.back();
        command.SetLastProgressDay(0.25f * k);
        command.SetVariable(RMEntityCommandType::VariableWorkDone, RMEntityCommandType::RMCommandVariableData::FromFloats(0.001f * k));
        command.SetVariable(RMEntityCommandType::VariableDir,
                            RMEntityCommandType::RMCommandVariableData::FromFloats(0.6f, -0.8f, 0.0f));
        command.SetVariable(RMEntityCommandType::VariableSiegeBesiegers,
                            RMEntityCommandType::RMCommandVariableData::FromInt(static_cast<int32_t>(k % 7)));
    }
    return commands;
}

std::string Write(const VX5XMLTree& document, Form form)
{
    std::ostringstream out;
    if (form == Form::Text)
        document.WriteText(out, "");
    else
        document.WriteFastInfoset(out);
    // The string serves as a byte buffer: Fast Infoset is binary, so go by its size and not by a
    // terminating zero.
    return out.str();
}

// Appends to the document without clearing it, so a caller that wants just these commands must
// pass a fresh one.
void Save(const std::vector<std::unique_ptr<RMEntityCommand>>& commands, VX5XMLTree& document)
{
    for (const auto& command : commands)
    {
        auto* element = new VX5XMLTree(L"command");
        document.AddChild(element);
        command->SaveTo(*element);
    }
}

// Commands per second, and the time per command (the figure to reach: 10 us).
void SetRate(benchmark::State& state)
{
    // Counted in 64 bits, as a signed 32-bit total would overflow after 214,748 passes of 10,000
    // commands.
    const auto commands = static_cast<int64_t>(state.iterations()) * Commands;
    state.SetItemsProcessed(commands);
    // Inverted, the rate is seconds per command: a pass of 50 ms gives 0.000005, or 5 us, to
    // compare with budget_us.
    state.counters["per_command"] =
        benchmark::Counter(static_cast<double>(commands), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["budget_us"] = BudgetMicrosecondsPerCommand;
}

void BM_SaveCommands(benchmark::State& state)
{
    const auto form = static_cast<Form>(state.range(0));
    const std::vector<std::unique_ptr<RMEntityCommand>> commands = MakeCommands();
    for (auto _ : state)
    {
        // A new tree for each pass, because Save appends. Building and freeing it are part of the
        // measured time.
        VX5XMLTree document(L"commands");
        Save(commands, document);
        benchmark::DoNotOptimize(Write(document, form));
    }
    SetRate(state);
}

void BM_LoadCommands(benchmark::State& state)
{
    const auto form = static_cast<Form>(state.range(0));
    // Only the bytes outlive the inner block; the source commands and their tree are freed before
    // timing starts.
    std::string bytes;
    {
        VX5XMLTree document(L"commands");
        Save(MakeCommands(), document);
        bytes = Write(document, form);
    }
    for (auto _ : state)
    {
        VX5XMLTree document;
        std::istringstream in(bytes);
        // The form is not passed on: the same call reads both, with only the bytes to tell them
        // apart.
        document.ReadStream(in);
        std::vector<std::unique_ptr<RMEntityCommand>> loaded;
        // Reserving up front keeps the vector from reallocating while the commands are loaded.
        loaded.reserve(Commands);
        // Children for which AsTree gives null are skipped, and the rest are loaded in document
        // order.
        for (const VX5XMLElement* child : document.GetChildren())
            if (const VX5XMLTree* element = child->AsTree())
                loaded.push_back(RMEntityCommand::LoadFrom(World().App(), *element));
        benchmark::DoNotOptimize(loaded.data());
    }
    SetRate(state);
}
} // namespace

BENCHMARK(BM_SaveCommands)->Arg(static_cast<int>(Form::Text))->Arg(static_cast<int>(Form::FastInfoset))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCommands)->Arg(static_cast<int>(Form::Text))->Arg(static_cast<int>(Form::FastInfoset))->Unit(benchmark::kMillisecond);
