// RMGame: the ground-cover types of "groundcover.xnt".
#include "game/world/RMGame.h"

#include "game/app/RMApp.h"
#include "game/scene/RMGroundCoverType.h"
#include "vx5/Entities/VX5ConfigFiles.h"
#include "vx5/Entities/VX5ConfigNode.h"
#include "vx5/VX5FileManager.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/files/VX5FileReference.h"

namespace
{
// Read, binary.
constexpr uint32_t ReadFlags = 5;
constexpr const char* CropType = "cropsdense";
} // namespace

int32_t RMGame::s_cropIndex = -1;

void RMGame::LoadGroundCover()
{
    m_groundCover.clear();
    // The crop fields' type is found afresh by every load: an index kept from another game's
    // document could name a type of another kind, or none.
    s_cropIndex = -1;
    VX5FileManager* files = m_app != nullptr ? m_app->GetFileManager() : nullptr;
    if (files == nullptr)
        return;
    const VX5ConfigFilePtr file(files->LoadFile(VX5FileReference(GroundCoverFile), ReadFlags));
    if (file == nullptr)
        return;
    VX5ConfigNode document(m_app, std::string());
    if (document.Load(file.get(), std::string(), 0) == 0)
        return;
    // The root is the document's first element, whatever its name.
    document.Rewind();
    while (document.NextChild("") && document.CurrentChild()->GetName().empty())
    {
    }
    VX5ConfigNode* root = document.CurrentChild();
    if (root == nullptr)
        return;
    root->Rewind();
    while (root->NextChild("gcpatch"))
    {
        auto type = std::make_unique<RMGroundCoverType>(m_app, root->CurrentChild());
        if (VX5StringEqualsNoCase(type->GetName(), CropType))
            s_cropIndex = static_cast<int32_t>(m_groundCover.size());
        m_groundCover.push_back(std::move(type));
    }
}
