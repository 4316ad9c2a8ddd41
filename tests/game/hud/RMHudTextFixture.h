// RMHudTextFixture: a game scene with the page layouts of the HUD's running texts and the game strings they show, for the tests of captions, the message log and the season line.
#pragma once

#include "game/RMTagTestSupport.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/GUI/VX5EntityGUIPageLayoutType.h"
#include "vx5/xml/VX5XMLCData.h"
#include "vx5/xml/VX5XMLTree.h"

#include <gtest/gtest.h>

#include <string>

/*
 The tag fixture's scene (with its sound design, whose played GUI sounds the tests read back) and,
 on request, page layouts under the scene or under a child of it. Game strings are added by name.
*/
class RMHudTextFixture : public RMTagFixture
{
protected:
    // A new page layout under the parent, by that name.
    VX5EntityGUIPageLayout& AddPage(VX5EntityGUIWindow& parent, const char* name) const
    {
        VX5EntityManager& entities = *App()->GetEntityManager();
        const VX5EntitySpec* spec = entities.DefineType(VX5EntitySpec{"guipage", ""});
        auto* type = dynamic_cast<VX5EntityGUIPageLayoutType*>(
            entities.FindType(*spec, VX5EntityGUIPageLayoutType::ClassId));
        EXPECT_NE(nullptr, type);
        auto* page = dynamic_cast<VX5EntityGUIPageLayout*>(entities.CreateFromType(type));
        EXPECT_NE(nullptr, page);
        parent.AddChild(page, name, 0.5f);
        return *page;
    }
    // Every text below the element, in document order, joined.
    static std::wstring Texts(const VX5XMLTree& element)
    {
        std::wstring out;
        for (VX5XMLElement* child : element.GetChildren())
        {
            if (const VX5XMLTree* tree = child->AsTree())
                out += Texts(*tree);
            else if (const VX5XMLDataAny* data = child->AsDataAny())
                if (const auto text = data->GetText())
                    out += *text;
        }
        return out;
    }
    // A message "<line>text</line>".
    static std::unique_ptr<VX5XMLTree> Line(const wchar_t* text)
    {
        return std::make_unique<VX5XMLTree>(L"line", new VX5XMLCData(text));
    }
    // The text of an attribute; empty when it is missing.
    static std::wstring Attribute(const VX5XMLTree& element, const wchar_t* name)
    {
        const VX5XMLDataAny* value = element.GetAttribute(name);
        if (value == nullptr)
            return std::wstring();
        const auto text = value->GetText();
        return text ? *text : std::wstring();
    }
};
