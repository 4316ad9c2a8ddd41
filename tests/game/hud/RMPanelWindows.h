// RMPanelWindows: the HUD windows that the object panels fill, made by code under a game scene's "Items" window, for the panels' tests and benchmark.
#pragma once

#include "game/app/RMApp.h"
#include "game/hud/RMEntityGameScene.h"
#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIWindow.h"

#include <memory>
#include <stdexcept>
#include <string>

/*
 Under items: the title page "DetailsTitle", the icon groups "GUITitleIcons", "GUIPortraitIcons",
 "GUIIcons" and "RolloverIcons", the buttons "RolloverPortrait" and "Large Portrait", the pillars
 "NearRightPillar" and "MidRightPillar" and the scene's scroll and stockpile buttons; then the
 scene's details portrait, portrait slots and stat texts. The types are plain ones of their classes
 under names of their own; raises when a window cannot be made.
*/
inline void RMAddPanelWindows(RMApp& application, RMEntityGameScene& scene, VX5EntityGUIWindow& items)
{
    VX5EntityManager& entities = *application.GetEntityManager();
    for (const auto& [className, typeName] :
         {std::pair{"guibutton", "brigadeportrait"}, std::pair{"guibutton", "panelportrait"},
          std::pair{"guispritegroup", "panelicons"}, std::pair{"guipage", "paneltitle"}})
        if (entities.FindType({.className = className, .typeName = typeName}, VX5EntityBaseType::ClassId) == nullptr)
            entities.DefineType({.className = className, .typeName = typeName});
    const auto add = [&](const char* className, const char* typeName, const char* name)
    {
        auto* window = dynamic_cast<VX5EntityGUIWindow*>(
            entities.AddEntity({.className = className, .typeName = typeName}, VX5EntityBaseType::ClassId));
        if (window == nullptr)
            throw std::runtime_error(std::string("The panel window could not be made: ") + name);
        items.AddChild(window, name, 0.0f);
    };
    add("guipage", "paneltitle", "DetailsTitle");
    for (const char* group : {"GUITitleIcons", "GUIPortraitIcons", "GUIIcons", "RolloverIcons"})
        add("guispritegroup", "panelicons", group);
    add("guibutton", "panelportrait", "RolloverPortrait");
    add("guibutton", "panelportrait", "Large Portrait");
    for (const char* pillar : {"NearRightPillar", "MidRightPillar"})
        items.AddChild(std::make_unique<VX5EntityGUIWindow>(&application), pillar, 0.0f);
    for (const auto slot : {RMEntityGameScene::HudScrollPortraitsUp, RMEntityGameScene::HudScrollPortraitsDown,
                            RMEntityGameScene::HudIncreaseStockpile, RMEntityGameScene::HudDecreaseStockpile})
    {
        auto* button = new VX5EntityGUIWindow(&application);
        items.AddChild(button, RMEntityGameScene::HudWindowNames[slot], 0.0f);
        scene.SetHudWindow(slot, button);
    }
    scene.SetUpPanelWindows(items);
}
