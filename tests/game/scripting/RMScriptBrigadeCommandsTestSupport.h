// RMScriptBrigadeCommandsTestSupport: the sample campaign with its game scene and a script of its own, for
// the tests of the brigade commands.
#pragma once

#include "game/RMSampleCampaignFixture.h"
#include "game/brigades/RMBrigade.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/scripting/RMScriptCommandTestSupport.h"
#include "game/world/RMGame.h"
#include "game/world/RMProcessWideObjects.h"

#include "vx5/Core/VX5Script.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "support/ThrownMessage.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

// Korthenia (faction 1) has two line brigades tagged "line1" and "line2" and its capital
// Korthen tagged "korthen"; the Wardens (faction 2) have a line brigade tagged "warden". Lines are
// read through the application's script manager and run in the test's own script.
class RMScriptBrigadeCommandsFixture : public RMSampleCampaignFixture
{
protected:
    static constexpr uint32_t Korthenia = 1;
    static constexpr uint32_t Wardens = 2;
    static constexpr uint32_t KorthenId = 4097;

    RMScriptBrigadeCommandsFixture()
        : m_scene(std::make_unique<RMEntityGameScene>(m_application.get())), m_script(&Manager(), L"test")
    {
        Tag(69633, L"line1");
        Tag(69634, L"line2");
        Tag(69665, L"warden");
        if (RMCmdObject* city = Game().FindCmdObjectById(KorthenId).Get())
            city->SetScriptTag(L"korthen");
    }
    ~RMScriptBrigadeCommandsFixture() override
    {
        Game().GetSelection().clear();
        m_scene.reset();
        // The campaign's migrant and sheep goals fill the process-wide prop lists, which start
        // empty; later tests find them so.
        g_migrantPropNames.clear();
        g_sheepPropNames.clear();
    }

    VX5ScriptManager& Manager() const { return m_application->GetScriptManager(); }
    RMBrigade& Brigade(const std::wstring& tag) const
    {
        RMBrigade* brigade = Game().FindBrigadeByTag(tag);
        if (brigade == nullptr)
            throw std::runtime_error("no brigade tagged " + VX5ToNarrow(tag));
        return *brigade;
    }
    void Tag(uint32_t id, const std::wstring& tag) const
    {
        if (RMBrigade* brigade = Game().FindBrigadeById(id))
            brigade->SetScriptTag(tag);
    }
    void Select(const RMCmdObject& object) const
    {
        RMGame::CmdLinkList selection{Game().FindCmdObjectById(object.GetID())};
        Game().Select(selection, false, false);
    }

    std::unique_ptr<VX5ScriptCommand> Parse(const std::wstring& line) const
    {
        return Manager().ParseCommand(line);
    }
    uint32_t Run(const std::wstring& line) { return Parse(line)->Execute(0.0f, 0.0f, m_script); }
    std::wstring RoundTrip(const std::wstring& line) const { return RMScriptRoundTrip(Manager(), line); }
    static std::wstring ErrorOf(const std::function<void()>& action) { return ThrownMessage(action); }
    std::wstring RunError(const std::wstring& line)
    {
        return ErrorOf([&] { Run(line); });
    }

    std::unique_ptr<RMEntityGameScene> m_scene;
    VX5Script m_script;
};
