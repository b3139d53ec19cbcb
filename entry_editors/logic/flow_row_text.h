// The row text of a flow in the flow list: "×%d %s %s" with its command count, group letter and
// ID letter (the list puts the row number before it).
#pragma once

#include <string>

class cEdFlow;

void FlowRowText(std::string* text, int index, cEdFlow* flow);
// The note under the trigger combo for a trigger value.
const char* TriggerNote(int trigger);
