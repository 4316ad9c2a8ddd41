// Benchmarks of the window tree's frame: a tree of 500 or 2,000 windows made from definitions, laid out
// again from its expressions, updated (Think, with and without keyframes) and hit-tested with the input walk,
// per frame. The frame budget is 16.67 ms; the counter "frame_share" is the part of it one frame takes.
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5GUIInputWalk.h"
#include "vx5/GUI/VX5RootWindow.h"
#include "vx5/VX5App.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
constexpr double FrameBudgetNs = 16.66667e6;

// An application with the built-in prototypes, two window types and a root of its own.
class TreeApplication : public VX5App
{
public:
    TreeApplication()
    {
        auto* expressions = new VX5ExpressionManager();
        expressions->Initialize(this);
        SetExpressionManager(expressions);
        auto* entities = new VX5EntityManager();
        entities->Init(this);
        SetEntityManager(entities);
        RegisterPrototypes();
        Init();
        Define("<entity><class>guiwindow</class><type>cell</type>"
               "<size type=\"stringlist\">parent.width 8 /, parent.height 8 /</size>"
               "<pos type=\"stringlist\">0.01, 0.01</pos></entity>");
        Define("<entity><class>guiwindow</class><type>moving</type><autoPlay>true</autoPlay><loop>true</loop>"
               "<autoDestruct>true</autoDestruct>"
               "<size type=\"stringlist\">parent.width 8 /, parent.height 8 /</size>"
               "<keyframeAlpha><time>500</time><val>0.5</val></keyframeAlpha>"
               "<keyframePos><time>1000</time><val type=\"stringlist\">parent.width 2 /, 0.1</val></keyframePos>"
               "</entity>");
    }
    ~TreeApplication() override { SetRootWindow(nullptr); }

    // count windows: groups of up to 40 under the root, each child placed in a grid.
    void Build(int32_t count, const std::string& type)
    {
        VX5RootWindow& root = *GetRootWindow();
        VX5EntityGUIWindow* group = nullptr;
        for (int32_t i = 0; i < count; ++i)
        {
            VX5EntityGUIWindow* window = Make(type);
            if (i % 40 == 0)
            {
                root.AddChild(window, "group" + std::to_string(i / 40), 0.0f);
                group = window;
                continue;
            }
            group->AddChild(window, "w" + std::to_string(i), 0.0f);
            window->SetPosition(static_cast<float>(i % 8) * 0.12f, static_cast<float>((i / 8) % 5) * 0.15f);
        }
    }

private:
    void Define(const std::string& xml)
    {
        const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(this, xml);
        root->Rewind();
        GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false);
    }
    VX5EntityGUIWindow* Make(const std::string& type)
    {
        return dynamic_cast<VX5EntityGUIWindow*>(
            GetEntityManager()->AddEntity(VX5EntitySpec{.className = "guiwindow", .typeName = type}, VX5FourCC("WIND")));
    }
};

void RunFrames(benchmark::State& state, const std::string& type)
{
    const int32_t count = static_cast<int32_t>(state.range(0));
    TreeApplication app;
    app.Build(count, type);
    VX5RootWindow& root = *app.GetRootWindow();
    int64_t hits = 0;
    for (auto _ : state)
    {
        root.Reset();
        root.Think(16.0f);
        for (int32_t point = 0; point < 8; ++point)
        {
            const VX5Vector cursor(-0.9f + 0.25f * static_cast<float>(point), 0.9f - 0.2f * static_cast<float>(point));
            hits += root.FindWindowAt(cursor) != nullptr ? 1 : 0;
            VX5GUIInputWalk::Walk(root, cursor, [](VX5EntityGUIWindow*, VX5WindowIteratorPhase) { return false; });
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["windows"] = static_cast<double>(count);
    state.counters["frame_share"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * FrameBudgetNs * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
} // namespace

// Layout, update, 8 hit tests and 8 input walks per frame over still windows.
static void BM_WindowTreeFrame(benchmark::State& state)
{
    RunFrames(state, "cell");
}
BENCHMARK(BM_WindowTreeFrame)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same with every window playing an alpha and a position track that loops.
static void BM_WindowTreeFrameWithKeyframes(benchmark::State& state)
{
    RunFrames(state, "moving");
}
BENCHMARK(BM_WindowTreeFrameWithKeyframes)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
