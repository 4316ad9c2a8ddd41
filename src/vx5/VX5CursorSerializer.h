// VX5CursorSerializer: the bound serializers of the cursor registry's cursors and sprites.
#pragma once

#include "vx5/VX5Cursor.h"
#include "vx5/types/VX5Serialize.h"
#include "vx5/types/VX5SznContainer.h"
#include "vx5/types/VX5VectorSerializer.h"
#include "vx5/xml/VX5XMLDataAny.h"

// A cursor is its "sprite" children, in drawing order; loading empties the list first.
template <> class VX5BoundSerializer<VX5Cursor> : public VX5BoundSerializerBase<VX5Cursor>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    // The container adapter wraps the cursor's own sprite list, so the list order becomes the
    // order of the "sprite" children. Its type is deduced from the list, which is why the
    // serializer is named through decltype.
    void DoSave(VX5XMLTree& element) override
    {
        VX5SznContainer sprites(Object().sprites);
        VX5Serializer<decltype(sprites)>().Bind(sprites)->SaveChild(L"sprite", element);
    }
    // Mirrors DoSave with the same adapter and child name. The two names must stay equal, or saved
    // cursors would load without their sprites.
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5SznContainer sprites(Object().sprites);
        VX5Serializer<decltype(sprites)>().Bind(sprites)->LoadChildren(L"sprite", element);
    }
};

// A sprite is "rect", "offset", "size" and "rotation", loaded in this order and saved in the
// other. "rect" is four children "left", "top", "right", "bottom", or one value node holding the
// four numbers in that order.
template <> class VX5BoundSerializer<VX5CursorSprite> : public VX5BoundSerializerBase<VX5CursorSprite>
{
public:
    using VX5BoundSerializerBase::VX5BoundSerializerBase;

protected:
    void DoSave(VX5XMLTree& element) override
    {
        VX5CursorSprite& sprite = Object();
        VX5Serializer<float>().Bind(sprite.rotation)->SaveChild(L"rotation", element);
        VX5Serializer<VX5Vector>().Bind(sprite.size)->SaveChild(L"size", element);
        VX5Serializer<VX5Vector>().Bind(sprite.offset)->SaveChild(L"offset", element);
        // The new node is attached to the element first and then filled through the pointer, which
        // is not deleted here. Saving writes the four-children form even when the rectangle was
        // loaded from the single value node.
        auto* rect = new VX5XMLTree(L"rect");
        element.AddChild(rect);
        VX5Serializer<float>().Bind(sprite.rect.left)->SaveChild(L"left", *rect);
        VX5Serializer<float>().Bind(sprite.rect.top)->SaveChild(L"top", *rect);
        VX5Serializer<float>().Bind(sprite.rect.right)->SaveChild(L"right", *rect);
        VX5Serializer<float>().Bind(sprite.rect.bottom)->SaveChild(L"bottom", *rect);
    }
    void DoLoad(const VX5XMLTree& element) override
    {
        VX5CursorSprite& sprite = Object();
        // The rectangle is looked up by hand because it has two possible forms. Children that are
        // not trees are skipped. With several "rect" children each is loaded in turn into the same
        // rectangle, so a later one overrides an earlier one; with none, the sprite keeps the
        // rectangle it had.
        for (const VX5XMLElement* node : element.GetChildren())
        {
            const VX5XMLTree* rect = node->AsTree();
            if (rect != nullptr && rect->GetName() == L"rect")
                LoadRect(*rect, sprite.rect);
        }
        VX5Serializer<VX5Vector>().Bind(sprite.offset)->LoadChildren(L"offset", element);
        VX5Serializer<VX5Vector>().Bind(sprite.size)->LoadChildren(L"size", element);
        VX5Serializer<float>().Bind(sprite.rotation)->LoadChildren(L"rotation", element);
    }

private:
    static void LoadRect(const VX5XMLTree& element, VX5FloatRect& rect)
    {
        const VX5XMLTree::ChildList& children = element.GetChildren();
        // The short form needs exactly one child and that child must be a value node. The numbers
        // 0, 0, 32, 16 then give left 0, top 0, right 32 and bottom 16. A lone named child such as
        // "left" is a tree, so it takes the path below.
        if (children.size() == 1 && children.front()->AsDataAny() != nullptr)
        {
            const VX5XMLDataAny& values = *children.front()->AsDataAny();
            rect.left = values.GetFloat(0);
            rect.top = values.GetFloat(1);
            rect.right = values.GetFloat(2);
            rect.bottom = values.GetFloat(3);
            return;
        }
        VX5Serializer<float>().Bind(rect.left)->LoadChildren(L"left", element);
        VX5Serializer<float>().Bind(rect.top)->LoadChildren(L"top", element);
        VX5Serializer<float>().Bind(rect.right)->LoadChildren(L"right", element);
        VX5Serializer<float>().Bind(rect.bottom)->LoadChildren(L"bottom", element);
    }
};
