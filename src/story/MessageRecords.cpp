/*
 * Storage for the message table, zeroed at start, and its view index.
 */
#include "story/MessageRecords.h"

namespace story {

MessageRecord MessageRecords[MessageRecordCount]{};
int BacklogViewIndex = 0;

}  // namespace story
