// VX5MacroArgumentBase: the error shared by the argument kinds.
#include "vx5/types/VX5MacroArgumentBase.h"

#include "vx5/VX5Exception.h"
#include "vx5/VX5StringUtils.h"
#include "vx5/VX5UTF8Strings.h"

// Builds the exception text from the two kind names, target first and source second, for the
// kinds' AssignFrom and for VX5MacroString::Assign, which call it when the dynamic classes differ.
void VX5MacroArgumentBase::RaiseDifferentKinds(const VX5MacroArgumentBase& target,
                                               const VX5MacroArgumentBase& source)
{
    VX5_THROW(VX5Exception,
              VX5FormatWString(L"Error copying MacroStrings. Arguments have different types. (%s / %s)",
                               VX5ToWide(target.GetKindName()).c_str(),
                               VX5ToWide(source.GetKindName()).c_str()));
}
