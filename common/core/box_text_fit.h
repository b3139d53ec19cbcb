// The text of a message box made to fit the screen: the box grows with its longest line and its
// number of lines, so a long path on one line (a box wider than the screen, its caption out of
// reach) is broken into lines, and a text of more lines than the screen holds is cut short.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// The width in pixels of `length` bytes of one line of text (no line feed among them).
using TextWidthFn = std::function<int(const char* text, size_t length)>;

// `text` with every line at most `maxWidth` pixels wide and at most `maxLines` lines (at least
// two are always allowed). A line that is too wide is broken after the last backslash, space,
// slash or Japanese punctuation that keeps the line within the width, provided the line keeps
// at least half of it (a long path thus breaks between its folders), else between two
// characters; a double-byte character is never split, and no line starts with closing
// punctuation where it can be helped. A text of more lines keeps its first maxLines - 1 lines
// and ends with a line "…". Lines that fit are left as they are.
std::string FitBoxText(const std::string& text, int maxWidth, int maxLines, const TextWidthFn& width);
