// The limits of a bound text edit: a byte budget, characters per line and a number of lines.
// LimitTextChange is the whole rule the edit applies after every change of its text; it is
// Win32-free so that it can be tested and fuzzed on its own.
#pragma once

#include <string>

struct cTextLimits {
    int bufferSize = 4096;     // maximum length + 1
    int charsPerLine = 1024;   // most characters of one line
    int lines = 32;            // most lines
    int doubleByte = 0;        // count a double-byte character as one; allow twice the bytes

    // 0 (or less) stands for the defaults 4096, 1024 and 32.
    static cTextLimits Make(int bufferSize, int charsPerLine, int lines, int doubleByte);
    // Bytes the text may hold (the terminating NUL not counted).
    size_t MaxBytes() const;
    // The read limit handed to GetDlgItemString: MaxBytes() + 1.
    int ReadLimit() const { return static_cast<int>(MaxBytes()) + 1; }
};

struct cTextChange {
    std::string text;       // what the edit shows now
    int selStart = 0;       // byte offsets into text
    int selEnd = 0;
    bool restoreSelection = true;  // put the caret back (not while the program sets a text)
    bool refused = false;          // the change broke a limit and the previous text came back
};

// Lines of a text: line feeds + 1; an empty text has none.
int CountLines(const std::string& s);

// previous: the text last accepted; typed: the text the edit now holds (read whole);
// selStart/selEnd: the selection read after the change (bytes); backspaceDown: the Backspace key
// is held; setting: the program itself put the text in.
cTextChange LimitTextChange(const cTextLimits& limits, const std::string& previous, std::string typed,
                            int selStart, int selEnd, bool backspaceDown, bool setting);
