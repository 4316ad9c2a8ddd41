// RMDialogBase: the base's tooltip answer and its control look-up.
#include "game/frontend/RMDialogBase.h"

#include "vx5/Entities/VX5EntityBaseType.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/types/VX5Expression.h"
#include "vx5/types/VX5ExpressionVarResolver.h"
#include "vx5/types/VX5ValueKinds.h"
#include "vx5/xml/VX5XMLTextWriter.h"
#include "vx5/xml/VX5XMLDataAny.h"
#include "vx5/xml/VX5XMLTree.h"

#include <memory>
#include <sstream>
#include <string>

namespace
{
// Adds copies of the source's children to the target, an element without a name giving its own
// children in its place: such an element only groups what a text is made of and has no tag to
// be written with.
void AppendFlattened(const VX5XMLTree& source, VX5XMLTree& target)
{
    for (const VX5XMLElement* child : source.GetChildren())
    {
        const VX5XMLTree* element = child->AsTree();
        if (element == nullptr)
        {
            target.AddChild(child->Clone());
            continue;
        }
        if (element->GetName().empty())
        {
            AppendFlattened(*element, target);
            continue;
        }
        auto copy = std::make_unique<VX5XMLTree>();
        copy->SetName(element->GetName());
        for (const auto& [name, value] : element->GetAttributes())
            copy->SetAttribute(std::wstring(name.GetText()), static_cast<VX5XMLDataAny*>(value->Clone()));
        AppendFlattened(*element, *copy);
        target.AddChild(copy.release());
    }
}
} // namespace

bool RMDialogBase::BuildTooltip(RMEntityGameScene&, RMTooltipRecord&)
{
    return false;
}

VX5EntityGUIWindow& RMDialogBase::RequireControl(const std::string& name, uint32_t classId) const
{
    VX5EntityGUIWindow* control = FindChild(name, classId, true);
    if (control == nullptr)
        VX5_THROW(VX5Exception, "Dialog control not found: " + name);
    return *control;
}

void RMDialogBase::SetControlMarkup(const std::string& name, const VX5XMLTree& markup)
{
    // The tree's children only, since the control wraps the text in its own root; a bare value
    // writes itself unescaped, so it is escaped here to be read back as the same text.
    VX5XMLTree flat;
    AppendFlattened(markup, flat);
    std::ostringstream content;
    for (const VX5XMLElement* child : flat.GetChildren())
    {
        if (child->AsTree() != nullptr)
        {
            child->WriteContent(*content.rdbuf());
            continue;
        }
        std::ostringstream value;
        child->WriteContent(*value.rdbuf());
        std::wstring text;
        VX5DecodeUTF8(value.str(), text);
        VX5XMLWriteEscapedText(text, *content.rdbuf());
    }
    std::wstring shown;
    VX5DecodeUTF8(content.str(), shown);
    const VX5ExpressionVar variable("Text", VX5ExpressionVar::Text);
    RequireControl(name, VX5EntityBaseType::ClassId)
        .ResolveVariable(&variable, &shown, VX5ValueKindWString, VX5ExpressionVarResolver::ModeWrite);
}
