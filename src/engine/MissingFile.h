#pragma once
// The message box of a data file that can't be opened: the file's error code as text under the
// caption "ファイルが存在しません。"; the program then ends at the loop's next turn.
#include <string>
#include <string_view>

namespace engine {

// "エラーコード[CODE]" in CP932, CODE as "0x18576503".
std::string ErrorCodeText(std::string_view code);

// Queues the box (never shown under EngineLock) and, with quit, sets QuitFlag.
void ReportMissingFile(std::string_view textCp932, bool quit = true);

}  // namespace engine
