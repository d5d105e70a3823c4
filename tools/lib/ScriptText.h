#pragma once
// Script and name text as a person writes it: UTF-8 or CP932, turned into the CP932 the engine reads.
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view bytes);

// UTF-8 text (a leading byte-order mark dropped) converted to CP932; text that is not UTF-8 is
// taken as CP932 already. Empty when UTF-8 text holds a character CP932 lacks.
std::optional<std::string> ScriptTextToCp932(std::string_view bytes);

}  // namespace tools
