// The one-line summaries of flow commands and item effect commands: the time prefix, the kind
// name between " ◆" separators, then the kind's main settings, e.g. "30 ◆ 直線移動 ◆ 前 時30 速5".
//
// One formatter per kind, gathered in the two tables the command lists use: the flow page's (37
// slots by main kind) and the item effect page's (22 slots by item kind; item kinds 2..21 are main
// kinds 17..36). Slot 0 of both is empty.
#pragma once

#include <string>

#include "data/flow.h"
#include "flow_editors/logic/row_text_sources.h"

// Builds the row of a command into `out` (replacing it).
using CommandRowFormatter = void (*)(std::string& out, const cEdCommand& command, const cRowTextSources& sources);

constexpr int kFlowRowFormatters = 37;
constexpr int kItemRowFormatters = 22;
extern const CommandRowFormatter FlowCommandRowFormatters[kFlowRowFormatters];
extern const CommandRowFormatter ItemCommandRowFormatters[kItemRowFormatters];

// The row callback of the command lists: empties `out`, then runs the formatter of the command's
// kind from the table of its table flag (flow table for 0, item table otherwise). A kind without
// a formatter (0, or outside its table) leaves the row empty.
void CommandRowText(std::string& out, const cEdCommand& command, const cRowTextSources& sources);

// The shared pieces, each appending to the row being built.
// "P-%d" when the command runs in parallel, otherwise "%d", of n taken as a 16-bit value.
void AppendTimePrefix(std::string& out, const cEdCommand& command, int n);
// The same prefix around an already formatted estimate text ("8.0?", "?").
void AppendEstimatePrefix(std::string& out, const cEdCommand& command, const char* text);
// " ◆ <kind name>" from the main or the item kind table.
void AppendKindName(std::string& out, const cEdCommand& command);
// " ◆".
void AppendRowSeparator(std::string& out);

// Estimated run times in 1/10 s; 0.0 when the speed is 0.
double EstimateMoveTime(int speed, int distance, int unit);
double EstimateCircleTime(int endAngle, int startAngle, int speed);
