// Resource ids of the program, shared by the resource script and the code.
#pragma once

#define IDD_CLOCKMONGER_DIALOG 102
#define IDR_TRAY_MENU 129
#define IDD_NEW_TIMER 130
#define IDR_MAINFRAME 131

#define IDC_TIME 1000
#define IDC_MESSAGE 1001
#define IDC_NAME 1002
#define IDC_SAVE 1003
#define IDC_PROGRAM 1004

#define ID_TIMERS 32774
#define ID_EXIT 32775
#define ID_NEW_TIMER 32776
#define ID_RELOAD_CONFIG 32779
#define ID_CHECK_FOR_UPDATES 32781
#define ID_EDIT_INI 32785
#define ID_HOMEPAGE 32787

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
