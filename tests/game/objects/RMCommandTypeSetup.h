// RMCommandTypeSetup: an application's expression and entity managers with the command prototype, and command
// types defined from their definition texts, for the tests, fuzz targets and benchmarks of commands. Header
// only.
#pragma once

#include "game/app/RMApp.h"
#include "game/objects/RMEntityCommandPrototype.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/types/VX5ExpressionManager.h"

#include <initializer_list>
#include <memory>
#include <string>

// The definition of the command type of that name, of the command of that name, with the article
// and any more definition keys (XML text).
inline std::string RMCommandDefinition(const std::string& type, const std::string& command,
                                       const std::string& article, const std::string& keys = "")
{
    return "<entity><class>command</class><type>" + type + "</type><command>" + command +
           "</command><article>" + article + "</article>" + keys + "</entity>";
}

// Gives the application an expression manager and, unless it has one already (whose types may be
// in use), an entity manager; the manager learns the command prototype (which must outlive it).
inline void RMSetUpCommandEntities(RMApp& application, RMEntityCommandPrototype& prototype)
{
    auto* expressions = new VX5ExpressionManager();
    application.SetExpressionManager(expressions);
    expressions->Initialize(&application);
    VX5EntityManager* entities = application.GetEntityManager();
    if (entities == nullptr)
    {
        entities = new VX5EntityManager();
        application.SetEntityManager(entities);
        entities->Init(&application);
    }
    entities->RegisterPrototype(&prototype, RMEntityCommandPrototype::ClassKeyword);
}

// Defines the type of the definition (one "entity" element as XML text); false when it defines none.
inline bool RMDefineCommandType(RMApp& application, const std::string& definition)
{
    const std::unique_ptr<VX5ConfigNode> root = VX5ConfigNode::FromXMLText(&application, definition);
    root->FirstChild("entity");
    return application.GetEntityManager()->CreateTypeFromNode(root->CurrentChild(), false) != nullptr;
}
