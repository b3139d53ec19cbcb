// Ids of the controls test harness dialog.
#pragma once

// Control ids run from 2001 to 2020 with no gap or repeat; cHarnessPage::Item passes them to
// GetDlgItem, which could not tell two controls sharing a value apart.
#define IDD_CONTROLS_HARNESS 9100
#define IDC_H_INT 2001
#define IDC_H_INT_SPIN 2002
#define IDC_H_DOUBLE 2003
#define IDC_H_DOUBLE_SPIN 2004
#define IDC_H_CHAR 2005
#define IDC_H_CHAR_SPIN 2006
#define IDC_H_UCHAR 2007
#define IDC_H_UCHAR_SPIN 2008
#define IDC_H_COMBO 2009
#define IDC_H_CHECK 2010
#define IDC_H_TEXT 2011
#define IDC_H_LIST 2012
#define IDC_H_COUNT 2013
#define IDC_H_TRACK 2014
#define IDC_H_TRACK_EDIT 2015
#define IDC_H_MEMO 2016
#define IDC_H_PREVIEW 2017
#define IDC_H_PREVIEW_FIT 2018
#define IDC_H_LIST2 2019
#define IDC_H_SCROLL 2020
