// Find: the entries whose text holds a given text, latest first. One match
// is shown and its date's planner opens; more open in Notepad from
// "SearchResults.txt"; at the limit of matches a box shows the first of
// them and says where the file of them is.
#pragma once

#include <string>

namespace store {

class EntryIndex;

void FindText(EntryIndex& entries, const std::string& text, int ignoreCase);

}  // namespace store
