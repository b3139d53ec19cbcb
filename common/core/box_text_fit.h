// The text of a message box made to fit the screen. The system wraps a box's text at spaces and
// between Japanese characters, but a run of single-byte characters without a space (a path, a
// long file name) cannot be wrapped: the box grows as wide as the run, past the screen's edge.
// Such runs are broken into lines here; and a text of more lines than the screen holds is cut
// short.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The width in pixels of `length` bytes of one line of text (no line feed among them).
using TextWidthFn = std::function<int(const char* text, size_t length)>;

// `text` with every run of single-byte characters without a space (and without a line feed) at
// most `maxWidth` pixels wide: a longer run is broken after its last backslash or slash that keeps
// the piece within the width, provided the piece keeps at least half of it (a long path thus
// breaks between its folders), else between two characters. Everything else is left for the
// system to wrap. The text is then cut short when it would take more than `maxLines` lines of
// `maxWidth` (a line wider than that counting as the lines the system wraps it into, reckoned at
// half the width; at least two lines are always allowed): it keeps what fits and ends with a line
// "…". A text that fits comes back as it was.
std::string FitBoxText(const std::string& text, int maxWidth, int maxLines, const TextWidthFn& width);
