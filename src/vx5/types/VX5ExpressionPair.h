// VX5ExpressionPair: two expressions kept together, such as the x and y of a keyframe.
#pragma once

class VX5ExpressionNode;

// Owns two expression chains; either may be absent. It starts empty; copying makes deep copies
// of the other pair's chains (a pair assigned to itself is unchanged).
class VX5ExpressionPair
{
public:
    VX5ExpressionPair() = default;
    VX5ExpressionPair(const VX5ExpressionPair& other);
    VX5ExpressionPair& operator=(const VX5ExpressionPair& other);
    ~VX5ExpressionPair();

    VX5ExpressionNode* GetFirst() const { return m_first; }
    VX5ExpressionNode* GetSecond() const { return m_second; }
    // Take ownership of the chain; the chain held before is deleted.
    void SetFirst(VX5ExpressionNode* chain);
    void SetSecond(VX5ExpressionNode* chain);

private:
    VX5ExpressionNode* m_first = nullptr;
    VX5ExpressionNode* m_second = nullptr;
};
