/*
 * Wraps an error code in a bracketed CP932 label and queues the message box that reports a missing
 * file.
 */
#include "engine/MissingFile.h"

#include "engine/RunFlags.h"
#include "platform/MessageBox.h"

namespace engine {
namespace {

// "エラーコード" and "ファイルが存在しません。" in CP932.
constexpr std::string_view kErrorCode = "\x83\x47\x83\x89\x81\x5b\x83\x52\x81\x5b\x83\x68";
constexpr std::string_view kMissingFileCaption =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xb6\x8d\xdd\x82\xb5\x82\xdc\x82\xb9\x82\xf1\x81\x42";

}  // namespace

std::string ErrorCodeText(std::string_view code) {
  std::string text(kErrorCode);
  text += '[';
  text += code;
  text += ']';
  return text;
}

void ReportMissingFile(std::string_view textCp932, bool quit) {
  // QuitFlag doesn't lose the box queued below: RunMessageLoop flushes the queue once more after
  // its loop ends.
  if (quit) RunFlags.QuitFlag = 1;
  platform::QueueMessageBox(std::string(textCp932), std::string(kMissingFileCaption));
}

}  // namespace engine
