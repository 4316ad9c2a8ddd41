// Tests that the sample game has a picture for every image text a binding description can show.
#include "game/RMSampleDefinitionsFixture.h"
#include "game/app/RMBindingImages.h"
#include "vx5/Entities/VX5EntityManager.h"
#include "vx5/GUI/VX5EntityGUISpriteType.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
// The image name of an image text ("<img src='BindingKeyA'/>" names "BindingKeyA").
std::string ImageName(const std::string& text)
{
    std::smatch match;
    static const std::regex source("^<img src='([A-Za-z0-9]+)'/>$");
    return std::regex_match(text, match, source) ? match[1].str() : std::string();
}

std::vector<std::string> EveryImageText()
{
    std::vector<std::string> texts;
    for (const RMMouseButtonImage& image : RMMouseButtonImages())
        texts.push_back(image.image);
    for (const RMMouseAxisImage& image : RMMouseAxisImages())
        texts.push_back(image.image);
    for (const RMMouseAxisSetImage& image : RMMouseAxisSetImages())
        texts.push_back(image.image);
    for (const RMKeySetImage& image : RMKeySetImages())
        texts.push_back(image.image);
    for (const RMKeyImage& image : RMKeyImages())
        texts.push_back(image.image);
    texts.push_back(RMDoubleInputImage());
    return texts;
}

class RMSampleBindingImages : public RMSampleDefinitionsFixture
{
};

// A missing picture falls back to the broken-image sprite, so the player would see no key at all.
TEST_F(RMSampleBindingImages, EveryImageTextShouldNameAGUISpriteOfTheSampleGame)
{
    const VX5EntityManager* entities = m_application->GetEntityManager();
    ASSERT_NE(nullptr, entities);
    for (const std::string& text : EveryImageText())
    {
        const std::string name = ImageName(text);
        ASSERT_FALSE(name.empty()) << text << " is not one image element";
        VX5EntityBaseType* type = entities->FindTypeByTypeName(name);
        ASSERT_NE(nullptr, type) << name;
        EXPECT_TRUE(type->IsKindOf(VX5EntityGUISpriteType::ClassId)) << name;
    }
}
} // namespace
