// Benchmark: parsing and evaluating the small layout expressions that windows evaluate each frame.
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionManager.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Answers every variable with 640, as a window answers its parent's width.
class ConstantResolver : public VX5ExpressionVarResolver
{
public:
    // The variable asked for is never looked at, so Parent.Width and Width both read 640.
    // ConvertValue writes the number in the kind the caller wants, and its result is passed on.
    uint32_t ResolveVariable(const VX5ExpressionVar*, void* value, uint32_t kind, uint32_t) override
    {
        const float width = 640.0f;
        return ConvertValue(value, kind, &width, VX5ValueKindFloat);
    }
};

// Postfix order: 640 2 / leaves 320, the second pair leaves 320 again, the minus gives 0, and 0
// max keeps 0.
constexpr const char* Layout = "Parent.Width 2 / Width 2 / - 0 max";

void EvaluateLayoutExpression(benchmark::State& state)
{
    VX5ExpressionManager manager;
    manager.Initialize(nullptr);
    // Parsed once, ahead of the loop, so the timing covers evaluation alone.
    const std::unique_ptr<VX5ExpressionNode> chain(manager.Parse(Layout));
    ConstantResolver resolver;
    for (auto _ : state)
        benchmark::DoNotOptimize(chain->Evaluate(&resolver, nullptr));
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(EvaluateLayoutExpression);

void ParseLayoutExpression(benchmark::State& state)
{
    VX5ExpressionManager manager;
    manager.Initialize(nullptr);
    for (auto _ : state)
    {
        // The chain is freed at the end of each pass, so its destruction is timed along with the
        // parse.
        const std::unique_ptr<VX5ExpressionNode> chain(manager.Parse(Layout));
        benchmark::DoNotOptimize(chain.get());
    }
}
BENCHMARK(ParseLayoutExpression);

void ParseInfixCondition(benchmark::State& state)
{
    VX5ExpressionManager manager;
    manager.Initialize(nullptr);
    for (auto _ : state)
    {
        // Only parsed, not evaluated, so memory, shaders and cores need no resolver.
        const std::unique_ptr<VX5ExpressionNode> chain(
            manager.ParseInfix("( memory >= 1024 and shaders > 2 ) || ( cores * 2 - 1 ) > 6"));
        benchmark::DoNotOptimize(chain.get());
    }
}
BENCHMARK(ParseInfixCondition);
} // namespace
