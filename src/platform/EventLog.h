#pragma once
// The observable-event log of headless runs (--events): one line per event, "TICK\tkind\tfields...",
// text in UTF-8. Without an open log every call is a no-op.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

bool OpenEventLog(const std::string& path);
void CloseEventLog();

// The tick number written in front of each line.
void SetEventTick(int64_t tick);
int64_t EventTick();

// kind and fields are written tab-separated; tabs and line breaks inside a field become spaces.
void LogEvent(std::string_view kind, std::initializer_list<std::string_view> fields);

}  // namespace platform
