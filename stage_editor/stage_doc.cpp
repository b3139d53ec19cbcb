#include "stage_editor/stage_doc.h"

void cStageDoc::Reset() {
    m_Path.clear();
    m_bOpen = 0;
}

void cStageDoc::SetupHistory(int /*levels*/, int /*pitch*/, int /*height*/) {}
