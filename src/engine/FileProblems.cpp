/*
 * Turns a file error into a Japanese warning box. Each reporter joins fixed CP932 pieces, the
 * file's name and the sentence Reason picks for the error number, then queues the result with its
 * caption. The pieces are written as escaped bytes, so they don't depend on the encoding of the
 * source. Nothing is kept between calls.
 */
#include "engine/FileProblems.h"

#include <cerrno>
#include <string>

#include "platform/MessageBox.h"

namespace engine {
namespace {

// "保存できません"
constexpr std::string_view kSaveFailedCaption = "\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1";
// "進行状況を保存できませんでした。"
constexpr std::string_view kSaveFailedText =
    "\x90\x69\x8d\x73\x8f\xf3\x8b\xb5\x82\xf0\x95\xdb\x91\xb6\x82\xc5\x82\xab\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5"
    "\x82\xbd\x81\x42";
// "次に保存するときにもう一度試みます。"
constexpr std::string_view kRetryText =
    "\x8e\x9f\x82\xc9\x95\xdb\x91\xb6\x82\xb7\x82\xe9\x82\xc6\x82\xab\x82\xc9\x82\xe0\x82\xa4\x88\xea\x93\x78\x8e\x8e"
    "\x82\xdd\x82\xdc\x82\xb7\x81\x42";
// "ファイルを読み込めません"
constexpr std::string_view kUnreadableCaption =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1";
// " を読み込めません。"
constexpr std::string_view kUnreadableText = " \x82\xf0\x93\xc7\x82\xdd\x8d\x9e\x82\xdf\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// "このファイルは書き換えずに、初期値のまま続けます。"
constexpr std::string_view kKeptText =
    "\x82\xb1\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x8f\x91\x82\xab\x8a\xb7\x82\xa6\x82\xb8\x82\xc9\x81\x41"
    "\x8f\x89\x8a\xfa\x92\x6c\x82\xcc\x82\xdc\x82\xdc\x91\xb1\x82\xaf\x82\xdc\x82\xb7\x81\x42";

// "ディスクの空き容量が足りません。"
constexpr std::string_view kNoSpace =
    "\x83\x66\x83\x42\x83\x58\x83\x4e\x82\xcc\x8b\xf3\x82\xab\x97\x65\x97\xca\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9"
    "\x82\xf1\x81\x42";
// "アクセスが許可されていません。"
constexpr std::string_view kDenied =
    "\x83\x41\x83\x4e\x83\x5a\x83\x58\x82\xaa\x8b\x96\x89\xc2\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb9\x82\xf1"
    "\x81\x42";
// "読み取り専用の場所です。"
constexpr std::string_view kReadOnly = "\x93\xc7\x82\xdd\x8e\xe6\x82\xe8\x90\xea\x97\x70\x82\xcc\x8f\xea\x8f\x8a\x82\xc5\x82\xb7\x81\x42";
// "通常のファイルではありません。"
constexpr std::string_view kNotAFile =
    "\x92\xca\x8f\xed\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xc5\x82\xcd\x82\xa0\x82\xe8\x82\xdc\x82\xb9\x82\xf1"
    "\x81\x42";
// "フォルダが見つかりません。"
constexpr std::string_view kNoFolder =
    "\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xaa\x8c\xa9\x82\xc2\x82\xa9\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42";
// "ファイルが大きすぎます。"
constexpr std::string_view kTooLarge =
    "\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x91\xe5\x82\xab\x82\xb7\x82\xac\x82\xdc\x82\xb7\x81\x42";
// "システムのエラー番号: "
constexpr std::string_view kErrorNumber = "\x83\x56\x83\x58\x83\x65\x83\x80\x82\xcc\x83\x47\x83\x89\x81\x5b\x94\xd4\x8d\x86: ";

// Takes an errno value as an argument and never reads errno itself, so the caller has to save it
// before another call changes it. Codes that mean the same to the player share one sentence.
std::string Reason(int error) {
  switch (error) {
    case ENOSPC:
    // A used-up quota reads to the player like a full disk.
    case EDQUOT:
      return std::string(kNoSpace);
    case EACCES:
    case EPERM:
      return std::string(kDenied);
    case EROFS:
      return std::string(kReadOnly);
    case EISDIR:
    case EINVAL:
      return std::string(kNotAFile);
    // When a file is being created, ENOENT points to a missing folder on its path, not to the
    // file.
    case ENOENT:
    case ENOTDIR:
      return std::string(kNoFolder);
    case EFBIG:
      return std::string(kTooLarge);
    // Any other code, 0 included, is shown as its decimal number after the prefix: 5 ends the text
    // with "5".
    default:
      return std::string(kErrorNumber) + std::to_string(error);
  }
}

}  // namespace

// The name must already be CP932, since the bytes are joined without conversion. The last line
// tells the player that the file stays unwritten and the defaults are used; the caller has to make
// that true.
void ReportUnreadableFile(std::string_view fileNameCp932, int error) {
  std::string text(fileNameCp932);
  text += kUnreadableText;
  text += Reason(error);
  text += '\n';
  text += kKeptText;
  platform::QueueMessageBox(std::move(text), std::string(kUnreadableCaption), platform::MessageBoxIcon::Warning);
}

// Three lines: the failure, then the name with its reason, then the notice that the next save
// tries again. That retry is up to the caller.
void ReportUnsavedProgress(std::string_view fileNameCp932, int error) {
  std::string text(kSaveFailedText);
  text += '\n';
  text += fileNameCp932;
  text += ": ";
  text += Reason(error);
  text += '\n';
  text += kRetryText;
  // The box gets strings of its own, so the caller's name buffer need only last for this call.
  platform::QueueMessageBox(std::move(text), std::string(kSaveFailedCaption), platform::MessageBoxIcon::Warning);
}

}  // namespace engine
