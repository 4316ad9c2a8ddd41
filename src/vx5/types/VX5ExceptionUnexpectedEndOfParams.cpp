// VX5ExceptionUnexpectedEndOfParams: the message text from the engine's string table.
#include "vx5/types/VX5ExceptionUnexpectedEndOfParams.h"

#include "vx5/types/VX5SerializerMessages.h"

std::wstring VX5UnexpectedEndOfParamsText()
{
    return VX5SerializerMessageText(VX5EngineStrings::UnexpectedEndOfParams,
                                    L"Unexpected end of parameters.");
}
