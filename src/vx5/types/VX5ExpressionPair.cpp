// VX5ExpressionPair: copying and ownership of the two chains.
#include "vx5/types/VX5ExpressionPair.h"

#include <memory>

#include "vx5/types/VX5Expression.h"

namespace
{
VX5ExpressionNode* CloneChain(const VX5ExpressionNode* chain)
{
    // Clone is a member function and needs a node; an absent chain stays absent.
    return chain != nullptr ? chain->Clone() : nullptr;
}
} // namespace

VX5ExpressionPair::VX5ExpressionPair(const VX5ExpressionPair& other)
{
    // Held by a smart pointer while the second chain is copied: if that throws, this object's
    // destructor does not run and the first copy would leak.
    std::unique_ptr<VX5ExpressionNode> first(CloneChain(other.m_first));
    m_second = CloneChain(other.m_second);
    m_first = first.release();
}

VX5ExpressionPair& VX5ExpressionPair::operator=(const VX5ExpressionPair& other)
{
    if (this != &other)
    {
        // The copies are made first, so a failed copy leaves this pair as it was.
        std::unique_ptr<VX5ExpressionNode> first(CloneChain(other.m_first));
        std::unique_ptr<VX5ExpressionNode> second(CloneChain(other.m_second));
        SetFirst(first.release());
        SetSecond(second.release());
    }
    return *this;
}

VX5ExpressionPair::~VX5ExpressionPair()
{
    delete m_first;
    delete m_second;
}

void VX5ExpressionPair::SetFirst(VX5ExpressionNode* chain)
{
    // Setting the chain already held must do nothing, as deleting it would leave a dangling
    // pointer. One chain must not go to both setters, since the destructor deletes each.
    if (chain != m_first)
    {
        delete m_first;
        m_first = chain;
    }
}

void VX5ExpressionPair::SetSecond(VX5ExpressionNode* chain)
{
    if (chain != m_second)
    {
        delete m_second;
        m_second = chain;
    }
}
