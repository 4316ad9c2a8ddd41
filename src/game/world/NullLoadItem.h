// NullLoadItem: a loading step that does nothing and is always done; it shows its two texts.
#pragma once

#include "game/world/LoadItem.h"

#include <string>
#include <utility>

// The loading scene puts one at each end of its queue: an empty one first, and one whose title
// tells that loading is done last. Each costs exactly one frame.
class NullLoadItem : public LoadItem
{
public:
    explicit NullLoadItem(RMApp* application, std::wstring title = std::wstring(), std::wstring detail = std::wstring())
        : LoadItem(application), m_title(std::move(title)), m_detail(std::move(detail))
    {
    }

    int32_t Step(float*) override { return 1; }
    bool IsDone() override { return true; }
    std::wstring GetTitle() const override { return m_title; }
    std::wstring GetDetail() const override { return m_detail; }

private:
    std::wstring m_title;
    std::wstring m_detail;
};
