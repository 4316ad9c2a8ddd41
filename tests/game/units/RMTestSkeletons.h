// RMTestSkeletons: small skeleton types defined from their state names, for the unit tests that play actions.
#pragma once

#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/VX5App.h"

#include <string>
#include <utility>
#include <vector>

// Defines with the application's entity manager a skeleton type of one bone at rest whose states
// are given as (name, next name), "" for an unnamed state; every state lasts 1.
inline void DefineTestSkeleton(VX5App& application, const std::string& name,
                               const std::vector<std::pair<std::string, std::string>>& states)
{
    // One bone at rest, so that the skeleton computes its bones as it plays.
    std::string xml = "<entity><class>skeleton</class><type>" + name +
                      "</type><numbones>1</numbones>"
                      "<restoffsets type=\"stringlist\">1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1</restoffsets>";
    for (const auto& [state, next] : states)
    {
        xml += "<skeletonstate>";
        if (!state.empty())
            xml += "<name>" + state + "</name><nextname>" + next + "</nextname>";
        xml += "<duration>1</duration></skeletonstate>";
    }
    xml += "</entity>";
    VX5ConfigNode root(&application, "", 0);
    root.ParseXML(xml.c_str(), static_cast<uint32_t>(xml.size()));
    root.Rewind();
    while (root.NextChild("entity"))
        application.GetEntityManager()->CreateTypeFromNode(root.CurrentChild(), false);
}

// The unit type key that names the skeleton.
inline std::string TestSkeletonKey(const std::string& name)
{
    return "<skeleton type=\"stringlist\">skeleton, " + name + "</skeleton>";
}
