// The trackbar bound to an int (type code 10), with a numeric edit of its own that shows the
// position while the thumb moves; the bound value changes only when the page stores.
#pragma once

#include <windows.h>

#include "controls/ctrl_edit_val.h"

struct cCtrlTrackbarDesc {
    unsigned short id = 0;
    int* value = nullptr;
    int min = 0;
    int max = 0;
    int pageSize = 0;
    int lineSize = 0;
    unsigned short editId = 0;  // 0: no edit
    void Init(unsigned id_, int* value_, int min_, int max_, int page, int line, unsigned editId_) {
        id = static_cast<unsigned short>(id_ & 0xFFFF);
        value = value_;
        min = min_;
        max = max_;
        pageSize = page;
        lineSize = line;
        editId = static_cast<unsigned short>(editId_ & 0xFFFF);
    }
};

class cCtrlTrackbar : public cCtrl {
public:
    cCtrlTrackbar() : cCtrl(kCtrlTrackbar) {}

    void Attach(cDialog* page, const cCtrlTrackbarDesc& desc);
    BOOL Enable(int flag) override;
    void DataToCtrl() override;
    void CtrlToData() override;
    // The trackbar's own scroll messages show the position in the edit; 0 always, so the
    // message goes on to the other controls.
    int OnScroll(WPARAM request, LPARAM bar) override;
    void SetPos(int v);
    int GetPos() const;

    int* m_lpValue = nullptr;
    int m_Min = 0;
    int m_Max = 0;
    int m_PageSize = 0;
    int m_LineSize = 0;
    cCtrlEditVal<int> m_Edit;
};

struct cCtrlTrackbarEntry {
    cCtrlTrackbar m_Ctrl;
    cCtrlTrackbarDesc m_Desc;
};
