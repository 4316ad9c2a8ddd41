// VX5VertexElement: an element from the words of its entry.
#include "vx5/3d/VX5VertexElement.h"

#include "vx5/3d/VX5RenderStateNames.h"

VX5VertexElement::VX5VertexElement(const std::string& elementName, const std::string& usageWord,
                                   const std::string& typeWord)
    : name(elementName), id(VX5ParseVertexUsage(elementName))
{
    const VX5VertexType parsed = VX5ParseVertexType(typeWord);
    type = parsed.type;
    floatCount = parsed.floatCount;
    // Only the last character counts: "texcoord12" is texcoord with index 2.
    std::string word = usageWord;
    if (!word.empty() && word.back() >= '0' && word.back() <= '9')
    {
        usageIndex = static_cast<uint32_t>(word.back() - '0');
        word.pop_back();
    }
    usage = VX5ParseVertexSemantic(word);
}
