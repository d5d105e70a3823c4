#pragma once
// The time stamp and thumbnail of a save slot, and the slot's date label.
#include <cstdint>
#include <string>

#include "platform/Clock.h"
#include "platform/Files.h"

namespace savedata {

struct SaveImage;

constexpr int SlotTimeEntries = 100;
// The time stamp of every save slot; a month of 0 means no date.
extern platform::LocalTime SlotTimeTable[SlotTimeEntries];

// The local time and the thumbnail of the current screen into the save (under EngineLock).
void WriteSaveStamp(SaveImage& image);
// The 256 x 192 thumbnail of an 800 x 600 or 640 x 480 picture (rows bottom first); a picture of
// any other size gives a black one.
void WriteSaveThumbnail(const uint8_t* picture, int width, int height, uint8_t* thumbnail);

// Reads 16 bytes from the file's current position (callers put it at 10,958) into
// SlotTimeTable[slot]; false, nothing changed, for a slot outside the table or a short read.
bool ReadSaveSlotTime(platform::InputFile& file, int slot);
// The slot file's thumbnail into ThumbnailBuffer, its mask marked; a black thumbnail and false
// when the file can't be read.
bool LoadSaveThumbnail(int slot);
// The label text of a time stamp: "/s３月/s７日/r/s/s０９：０５：３０" and the like, Shift-JIS.
std::string SaveSlotLabelText(const platform::LocalTime& time);
// The slot's date label: the colour strip filled, the label laid into the glyph strip (its cell
// count into EffectRecords[6]'s height), then the slot's thumbnail.
bool BuildSaveSlotLabel(int slot, uint8_t* colourStrip, uint8_t* glyphStrip);

}  // namespace savedata
