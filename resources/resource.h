// Resource identifiers shared by the resource scripts and the code.
#pragma once

#define IDI_APP 103

#define IDD_PALETTE 103
#define IDD_STAGE_EDIT 104
#define IDD_GROUP_INFO 271

#define IDC_STAGE_VIEW 1006
#define IDC_VIEW_HSCROLL 1008
#define IDC_VIEW_VSCROLL 1009
