#pragma once
// The boxes of a game file that exists but can't be read, and of progress that could not be saved.
// Texts in CP932; queued, so they may be raised under the engine lock.
#include <string_view>

namespace engine {

// "<file> を読み込めません。<why>" / "このファイルは書き換えずに、初期値のまま続けます。"
void ReportUnreadableFile(std::string_view fileNameCp932, int error);

// "進行状況を保存できませんでした。" / "<file>: <why>" / "次に保存するときにもう一度試みます。"
void ReportUnsavedProgress(std::string_view fileNameCp932, int error);

}  // namespace engine
