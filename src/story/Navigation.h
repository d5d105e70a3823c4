#pragma once
// Moving the read position of the current archive. Every scan stops at the block's edge; a move that
// would land outside the block does nothing and returns false.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace story {

// The archive index (scenario and layout archives): entry n's number is 8 hexadecimal digits at
// byte 8 + 16 n; the entry holding IndexTerminator ends the index, and the data origin is the byte
// just past its digits.
constexpr uint32_t IndexTerminator = 0xFFFFFFFFu;

// The number of index entry n; false when its digits lie past the block's end.
bool ReadIndexEntry(std::span<const uint8_t> block, uint64_t n, uint32_t& value);

// To the start of script n of the current archive. False (position kept) when n is not in the index,
// the index has no terminator, or the start lies past the block's end.
bool JumpToScript(int n);
// Script n becomes the current one from its first command: CurrentScriptNumber = n, CommandCounter 0,
// then JumpToScript(n).
void EnterScript(int n);

// How many commands ('%') script n of block holds, from its start up to the start of the script
// that follows it in the block, or the block's end; nullopt when n is not a script of the index.
std::optional<int64_t> CountScriptCommands(std::span<const uint8_t> block, int n);

// Just past the n-th '%' / byte c from the position (one at the position counts); nothing for n < 1.
// False, with the position at the block's end, when the block runs out first.
bool SkipCommands(int n);
bool SkipToChar(char c, int n);

// Just past the name of the first following command named name (at its '('); false, with the
// position at the block's end, when there is none.
bool SkipPastCommandNamed(std::string_view name);

// To an offset from the current block's start; false (position kept) past the block's end.
bool SetScriptPointer(int64_t offset);

// To the ';' of the first following CP_Start whose first integer is n; false, with the position at
// the block's end, when there is none.
bool FindCheckpoint(int n);

// Back to CallReturnPosition (its archive becomes current), which is then cleared. False when none.
bool RestoreScriptPointer();

// The first three integers of the last SetCVEx before the position go to MessageRecords[1]'s voice
// number, voice character and speaker position. False, nothing written, when there is none.
bool RestoreVoiceFromScript();

// Back to the '%' of the nearest SetAddLoadPos before the position, lowering CommandCounter by the
// commands passed, that one included. False, nothing changed, when there is none.
bool BackToAddLoadPos();

// The '%' of the nearest command named name at or before from, never before the block's start;
// examined counts the commands looked at.
std::optional<size_t> FindCommandBackward(std::span<const uint8_t> block, size_t from, std::string_view name,
                                          int64_t& examined);

// True when the command name at block[start] is exactly name, that is name followed by '('.
bool CommandNameIs(std::span<const uint8_t> block, size_t start, std::string_view name);

}  // namespace story
