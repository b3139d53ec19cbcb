// The current stage document: file path, open flag and (to come) tools, brush and undo levels.
#pragma once

#include <string>

class cStageDoc {
public:
    std::string m_Path;   // stage file path, empty when no stage is open
    int m_bOpen = 0;      // 1 while a stage is open

    // Clears the document, the path included: a caller that needs the path copies it first.
    void Reset();
    // Clears the undo and redo history and sizes it for the stage.
    void SetupHistory(int levels, int pitch, int height);
};
