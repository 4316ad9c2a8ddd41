// Tests of the binding descriptions built from the engine's strings and the registered texts.
#include "vx5/VX5InputManager.h"

#include "vx5/VX5Language.h"
#include "vx5/xml/VX5XMLTree.h"

#include "support/ScopedLanguageTables.h"
#include "vx5/xml/VX5XMLDataAny.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Engine strings 1 to 30 whose texts show their use: the descriptions read as the macros filled.
std::string EngineStrings()
{
    const char* texts[31] = {};
    texts[9] = "[%SIGN%%AXIS% of %DEVICE%]";
    texts[10] = " or ";
    texts[11] = "-";
    texts[12] = "+";
    texts[13] = "axis";
    texts[14] = "%HOLD%%BODY%";
    texts[15] = "hold ";
    texts[16] = " | ";
    texts[17] = "unbound";
    texts[18] = " with ";
    texts[19] = "double ";
    texts[20] = "%DOUBLE%%BUTTON%%HATDIRECTION%@%DEVICE%";
    texts[21] = " up";
    texts[22] = " right";
    texts[23] = " down";
    texts[24] = " left";
    texts[25] = "+";
    texts[26] = "?";
    texts[27] = "receiver twice";
    texts[28] = "pad";
    texts[29] = "keys";
    texts[30] = "mouse";
    std::string file = "%%LANGUAGE=en\n";
    for (int i = 1; i <= 30; ++i)
        file += "%%NAME=S" + std::to_string(i) + "\n%%STRING=" + (texts[i] != nullptr ? texts[i] : "") + "\n";
    return file;
}

// The texts of the tree in order, each element's name and content in brackets.
std::wstring Texts(const VX5XMLElement& node)
{
    VX5XMLElement& element = const_cast<VX5XMLElement&>(node);
    if (VX5XMLDataAny* data = element.AsDataAny())
        return *data->GetText();
    const VX5XMLTree& tree = *element.AsTree();
    std::wstring text = L"[" + tree.GetName() + L":";
    for (const VX5XMLElement* child : tree.GetChildren())
        text += Texts(*child);
    return text + L"]";
}

class VX5InputManagerDescriptions : public testing::Test
{
protected:
    VX5InputManagerDescriptions()
    {
        VX5Language::FindTable(VX5LanguageEngineTable).LoadLanguageContent("descriptions", EngineStrings(), "en");
        input.LoadSettings(VX5XMLTree(
            "<c><binding name='Select'><button><device>mouse</device><offset>0</offset></button></binding>"
            "<binding name='Select'><button><device>keyboard</device><vkey>VK_RETURN</vkey><double>true</double>"
            "</button><sustain>50</sustain></binding>"
            "<binding name='Pan'><axis><device>mouse</device><guid>GUID_XAxis</guid></axis>"
            "<axis><device>mouse</device><guid>GUID_XAxis</guid><positive>false</positive></axis></binding>"
            "<binding name='Drag'><button><device>mouse</device><offset>1</offset></button>"
            "<axis><device>keyboard</device><buttonvkey>VK_LEFT</buttonvkey></axis></binding></c>",
            false));
        VX5InputButton left;
        left.device = VX5InputMouseId();
        input.SetButtonText(left, L"LMB");
    }

    ScopedLanguageTables tables{{VX5LanguageEngineTable}};
    VX5InputManager input{nullptr};
};

TEST_F(VX5InputManagerDescriptions, ShouldDescribeEachBindingOfANameByItsIndex)
{
    EXPECT_EQ(L"LMB@", input.DescribeBinding("Select", 0, false));
    EXPECT_EQ(L"hold double ?@keys", input.DescribeBinding("Select", 1, false));
    EXPECT_EQ(L"unbound", input.DescribeBinding("Select", 2, false));
    EXPECT_EQ(L"unbound", input.DescribeBinding("Nothing", 0, false));
}

TEST_F(VX5InputManagerDescriptions, ShouldDescribeAxesOrTheirRegisteredSetAndLeaveThemOutOnRequest)
{
    EXPECT_EQ(L"[-axis of mouse] or [+axis of mouse]", input.DescribeBinding("Pan", 0, false));
    EXPECT_EQ(L"", input.DescribeBinding("Pan", 0, true));
    input.SetAxesText(input.GetBindings().find("Pan")->second.axes, L"XY");
    EXPECT_EQ(L"XY", input.DescribeBinding("Pan", 0, false));
    EXPECT_EQ(L"?@mouse with ?@keys", input.DescribeBinding("Drag", 0, false));
    input.SetDoubleText(L"2x ");
    EXPECT_EQ(L"hold 2x ?@keys", input.DescribeBinding("Select", 1, false));
}

TEST_F(VX5InputManagerDescriptions, ShouldReplaceThePlaceholdersOfAMarkUpTree)
{
    VX5XMLTree markup("<p>Press <key-placeholder binding='Select'/> or <key-placeholder binding='Select' "
                      "index='all' noaxes='true'/>, <key-placeholder binding='None' index='all'/>"
                      "<key-placeholder index='1'/></p>",
                      false);
    input.ExpandBindingPlaceholders(markup);
    EXPECT_EQ(L"[p:Press [key-placeholder:LMB@] or [key-placeholder:[key:LMB@] | [key:hold double ?@keys]], "
              L"[key-placeholder:unbound][key-placeholder:]]",
              Texts(markup));
    const VX5XMLTree* first = markup.FindChild(L"key-placeholder", false);
    ASSERT_NE(nullptr, first);
    EXPECT_NE(nullptr, first->GetAttribute(L"binding"));
}
TEST_F(VX5InputManagerDescriptions, ShouldPutAKeysImageIntoTheTreeAsMarkUpAndABrokenTextAsText)
{
    VX5InputButton right;
    right.device = VX5InputMouseId();
    right.code = 1;
    input.SetButtonText(right, L"<img src='BindingMouseRight'/>");
    VX5XMLTree markup("<p><key-placeholder binding='Drag' noaxes='true'/></p>", false);
    input.ExpandBindingPlaceholders(markup);
    const VX5XMLTree* placeholder = markup.FindChild(L"key-placeholder", false);
    ASSERT_NE(nullptr, placeholder);
    const VX5XMLTree* image = placeholder->FindChild(L"img", false);
    ASSERT_NE(nullptr, image) << "the description stayed a text";
    EXPECT_EQ(L"BindingMouseRight", *image->GetAttribute(L"src")->GetText());
    EXPECT_EQ(L"[p:[key-placeholder:[img:]@]]", Texts(markup));

    input.SetButtonText(right, L"a < b");
    VX5XMLTree broken("<p><key-placeholder binding='Drag' noaxes='true'/></p>", false);
    input.ExpandBindingPlaceholders(broken);
    EXPECT_EQ(L"[p:[key-placeholder:a < b@]]", Texts(broken));
}
} // namespace
