// Resource ids of the test dialogs of the window framework tests.
#pragma once

#define IDD_TEST_VIEW 9101
#define IDD_TEST_PAGE1 9102
#define IDD_TEST_PAGE2 9103
#define IDD_TEST_PLAIN 9104
#define IDD_TEST_MISSING 9199

#define IDC_TEST_EDIT 2001
#define IDC_TEST_LIST 2002
#define IDC_TEST_BUTTON 2003
#define IDC_TEST_OTHER 2004
#define IDC_TEST_OK 1000
#define IDC_TEST_CANCEL 1001
#define IDC_TEST_HSCROLL 1008
#define IDC_TEST_VSCROLL 1009

#define IDR_TEST_ACCEL 9201
#define IDR_TEST_ACCEL_LIST 9202
#define IDM_TEST_F9 3001
#define IDM_TEST_CTRLQ 3002
#define IDM_TEST_F11 3003
#define IDM_TEST_CTRLS 3004
