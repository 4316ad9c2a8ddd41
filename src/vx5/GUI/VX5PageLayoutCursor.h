// VX5PageLayoutCursor: a position in a mark-up document, one element event or one character at a time.
#pragma once

#include "vx5/xml/VX5XMLCDataText.h"
#include "vx5/xml/VX5XMLTreeWalker.h"

#include <cstdint>
#include <string>

class VX5XMLTree;

/*
 A position in the walk of a mark-up document: an element's open or close event, or one
 character of a character-data node. Characters are visited one code unit at a time; a
 character-data node without text and every other value node are passed over, they hold no
 events. Each step counts one, so two cursors of one walk compare by their counts: a line runs
 from its start cursor up to (not including) its break cursor.

 The cursor refers to the document and the text it walks and must not outlive them; the
 document must not change while it is walked. Stepping past the end is refused; every character
 read lies inside its node's text.
*/
class VX5PageLayoutCursor
{
public:
    // The first event of the document (an empty cursor, at the end, for a null document).
    explicit VX5PageLayoutCursor(const VX5XMLTree* document);

    bool AtEnd() const { return m_walker.IsOver(); }
    // Whether the cursor stands on a character (else on an element event, or at the end).
    bool InText() const { return m_text != nullptr; }
    // The element of the current event, or null on a character and at the end.
    const VX5XMLTree* GetElement() const;
    // Whether the current element event is its open event.
    bool IsOpening() const { return m_walker.IsOpening(); }
    // The current character; only on a character.
    wchar_t GetChar() const { return (*m_text)[m_charPosition]; }
    // The address of the current character inside its node's text; only on a character.
    const wchar_t* GetCharAddress() const { return m_text->data() + m_charPosition; }
    // The text of the current character's node and the character's index in it.
    const VX5XMLCDataText* GetText() const { return m_text; }
    uint32_t GetCharPosition() const { return m_charPosition; }
    // The number of steps taken from the document's first event.
    uint64_t GetStep() const { return m_step; }

    // One step: the next character of the text, else the next event.
    void Advance();
    // Passes over the current element with its children and its close event (one step).
    void SkipElement();

private:
    // Settles on the walker's current node: skips nodes that hold no events.
    void Settle();

    VX5XMLTreeWalker m_walker;
    const VX5XMLCDataText* m_text = nullptr;
    uint32_t m_charPosition = 0;
    uint64_t m_step = 0;
};
