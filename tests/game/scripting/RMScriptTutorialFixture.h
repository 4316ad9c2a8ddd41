// RMScriptTutorialFixture: the tutorial map's objects in the faction fixture's game, with a game scene, its
// captions and the camera, for the tests of the tutorial step commands.
#pragma once

#include "RMScriptFactionCommandsFixture.h"

#include "game/brigades/RMBrigade.h"
#include "game/camera/CameraLogic.h"
#include "game/camera/CameraLogicActions.h"
#include "game/hud/RMCaptionManager.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/objects/RMEntityCommand.h"
#include "game/settlements/RMCity.h"
#include "game/settlements/RMEntityFarm.h"
#include "game/settlements/RMEntityFort.h"
#include "game/units/RMEntityBuffType.h"
#include "game/world/RMGame.h"
#include "game/world/RMWorldPatch.h"
#include "game/world/RMWorldPatchType.h"

#include "support/TutorialCaptionStrings.h"
#include "vx5/Core/VX5ScriptCommand.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5Language.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

/*
 The faction fixture's game (the player's Raiders, index 1; the computer's Wardens, index 2) with
 the tutorial's objects: the player's brigades "Tarvic" (501, held by the city "Velmar") and
 "Wardens" (502, in the open), the player's city "Velmar" (510) and the holding 3248 (a fort), the
 Wardens' city "Dravena" (511) and farm "Dravena Farm" (512). The captions "Num::1648" to
 "Num::1692" and the mark are in the game's strings; the camera is bound to the game scene and
 holds no action.
*/
class RMScriptTutorialTest : public RMScriptFactionCommandsTest
{
protected:
    static constexpr uint32_t TarvicId = 501;
    static constexpr uint32_t WardensId = 502;

    RMScriptTutorialTest()
        : m_scene(std::make_unique<RMEntityGameScene>(App())),
          m_gatherNode(VX5ConfigNode::FromXMLText(App(), "<class>buff</class><type>gathersupply</type>")),
          m_gather(App(), m_gatherNode.get()), m_patchType(nullptr, nullptr)
    {
        std::string strings =
            "%%LANGUAGE=en\n%%NAME=Strings::ScriptExceptionNoScene\n%%STRING=No scene.\n"
            "%%NAME=TutorialCancel\n%%STRING= (click to go on)\n"
            "%%NAME=Tutorial::Tarvic\n%%STRING=Tarvic\n%%NAME=Tutorial::Wardens\n%%STRING=Wardens\n";
        strings += TutorialCaptionStrings();
        VX5Language::FindTable(VX5LanguageGameTable).LoadLanguageContent("tutorialsteps.str", strings, "en");
        for (const char* type : {"merge", "attack"})
            RMDefineCommandType(*App(), RMCommandDefinition(type, type, "Command_AI"));
        velmar = &CityOf(Player, 510, At(40, 0));
        velmar->SetName(L"Velmar");
        dravena = &CityOf(Own, 511, At(60, 0));
        dravena->SetName(L"Dravena");
        farm = &FarmOf(Own, 512, At(62, 0));
        farm->SetName(L"Dravena Farm");
        holding = &FortOf(Player, 3248, At(44, 0));
        tarvic = &BrigadeOf(Player, TarvicId, At(40, 0));
        tarvic->name = Index("Tutorial::Tarvic");
        wardens = &BrigadeOf(Player, WardensId, At(42, 0));
        wardens->name = Index("Tutorial::Wardens");
        TypeOf(*wardens).consts[RMBrigadeType::ConstCargoCapacityPerUnit] = 10.0f;
        Hold(*velmar, *tarvic);
        Camera().BindInput(m_scene.get());
    }
    ~RMScriptTutorialTest() override
    {
        for (RMCmdObject* object : {static_cast<RMCmdObject*>(tarvic), static_cast<RMCmdObject*>(wardens)})
            object->SetCurrentCommand(nullptr);
        Game().ClearSelection();
        Camera().DeleteAllActions();
        Camera().ForgetScene(m_scene.get());
        // The patch goes before its type.
        Game().GetWorldPatches().clear();
    }

    static uint32_t Index(const std::string& name)
    {
        return VX5Language::FindTable(VX5LanguageGameTable).FindIndex(name);
    }
    CameraLogic& Camera() const { return Game().GetStrategyCamera(); }
    RMCaptionManager& Captions() const { return m_scene->GetCaptionManager(); }
    // The caption number on show (0 for none) and whether it carries the mark.
    uint32_t Caption() const
    {
        const uint32_t shown = Captions().GetTutorialStringIndex();
        for (uint32_t number = 1648; number <= 1692; ++number)
            if (Index("Num::" + std::to_string(number)) == shown)
                return number;
        return 0;
    }
    bool Marked() const { return Captions().IsTutorialMarked(); }
    size_t TrackedCount() const
    {
        const auto* track =
            dynamic_cast<const CameraLogic::ActionTrack*>(Camera().GetAction(CameraLogic::SlotTrack));
        return track != nullptr ? track->GetObjectCount() : 0;
    }
    bool Locked() const { return Camera().GetAction(CameraLogic::SlotDisable) != nullptr; }

    // The player's selection becomes these objects.
    void SelectOnly(const std::vector<RMCmdObject*>& objects)
    {
        Game().ClearSelection();
        for (RMCmdObject* object : objects)
        {
            Game().GetSelection().push_back(Game().FindCmdObjectById(object->GetID()));
            object->SetSelectedFlag();
        }
    }
    // The brigade leaves whatever holds it.
    static void Free(RMBrigade& brigade)
    {
        if (RMCmdObject* holder = brigade.containerLink.Get())
            holder->contents.remove_if([&brigade](const RMCmdObject::Link& link)
                                       { return link.Get() == &brigade; });
        brigade.containerLink = RMCmdObject::Link();
    }
    // The object's current command becomes a new one of that type, aimed at the target.
    void Order(RMCmdObject& object, const char* type, const RMCmdObject* target = nullptr)
    {
        object.SetCurrentCommand(Command(type, VX5Vector(), target).release());
    }
    std::unique_ptr<VX5ScriptCommand> Step(const wchar_t* line) const { return Parse(line); }

    // The buff "gathersupply" (9) starts or ends.
    void Gathering(RMCmdObject& object, bool on)
    {
        object.buffMask = on ? object.buffMask | m_gather.GetBit() : object.buffMask & ~m_gather.GetBit();
    }

    // The alert tracker follows the enemy (the map's one patch, which the alerts need, is made the
    // first time).
    void Alert(RMCmdObject& enemy)
    {
        if (Game().FindGridCell(0, 0) == nullptr)
        {
            m_patchType.SetHeights(std::vector<int32_t>(33 * 33, 0), 33, 33);
            Game().AddWorldPatch(m_patchType.CreateInstance());
        }
        m_scene->GetAlertManager().TrackEnemyObject(Game().FindCmdObjectById(enemy.GetID()));
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    std::unique_ptr<VX5ConfigNode> m_gatherNode;
    RMEntityBuffType m_gather;
    RMWorldPatchType m_patchType;
    RMCity* velmar = nullptr;
    RMCity* dravena = nullptr;
    RMEntityFarm* farm = nullptr;
    RMEntityFort* holding = nullptr;
    RMBrigade* tarvic = nullptr;
    RMBrigade* wardens = nullptr;
};
