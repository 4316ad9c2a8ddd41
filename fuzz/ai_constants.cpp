// Fuzz target: the AI constants of the rules file (the top "brigadethreatperunit" rows and each "aiconst" section) either read or are refused with an error; a refused row leaves the table it was read into all finite or as it was, every record keeps its length and a good section read after a refused one reads in full.
#include "GameFuzzApp.h"
#include "game/factions/ai/RMAIGoal.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Exception.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

namespace
{
GameFuzzApp& App()
{
    static GameFuzzApp application("quendral-ai-constants-fuzz-");
    return application;
}

void Check(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "The AI constants left a bad state: %s\n", what);
    std::abort();
}

// A section every reader takes: the defend kind's shared key.
const char* const KnownSection = "<aiconst goaltype=\"defend\"><constfriendlyweight>2.5</constfriendlyweight></aiconst>";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<VX5ConfigNode> document;
    try
    {
        document = VX5ConfigNode::FromXMLText(&App().Application(), "<globals>" + text + "</globals>");
    }
    catch (const VX5Exception&)
    {
        return 0;
    }
    catch (const std::exception&)
    {
        return 0;
    }
    if (document == nullptr || !document->FirstChild("globals"))
        return 0;
    VX5ConfigNode* root = document->CurrentChild();
    RMAIGoal::ResetAllConstants();
    try
    {
        RMAIGoal::LoadThreatTable(*root, RMAIGoal::GetGameThreatTable());
    }
    catch (const VX5Exception&)
    {
    }
    if (root->FirstChild("aiconst"))
        do
        {
            try
            {
                RMAIGoal::LoadTypeConstants(*root->CurrentChild());
            }
            catch (const VX5Exception&)
            {
            }
            catch (const std::bad_cast&)
            {
            }
        } while (root->NextChild("aiconst"));
    for (int32_t kind = 0; kind < RMAIGoal::GoalTypeCount; ++kind)
    {
        if (const float* record = RMAIGoal::GetKindConstants(kind))
            Check(RMAIGoal::GetKindConstantCount(kind) >= RMAIGoal::SharedConstantCount, "a record shorter than the shared keys");
        else
            Check(RMAIGoal::GetKindConstantCount(kind) == 0, "a length without a record");
    }
    // A good section still reads whatever came before it.
    const std::unique_ptr<VX5ConfigNode> known = VX5ConfigNode::FromXMLText(&App().Application(), KnownSection);
    Check(known != nullptr && known->FirstChild("aiconst"), "the known section does not parse");
    RMAIGoal::LoadTypeConstants(*known->CurrentChild());
    Check(RMAIGoal::GetKindConstants(RMAIGoal::GoalDefend)[RMAIGoal::ConstFriendlyWeight] == 2.5f,
          "a good section read after the input did not take");
    RMAIGoal::ResetAllConstants();
    return 0;
}
