// Resource ids of the program, shared by the resource script and the code.
#pragma once

#define IDD_CLOCKMONGER_DIALOG 102
#define IDR_TRAY_MENU 129
#define IDD_NEW_TIMER 130
#define IDR_MAINFRAME 131
#define IDD_TIMERS 132
#define IDD_TIMER 133
#define IDD_COUNTDOWN 134

#define IDC_TIME 1000
#define IDC_MESSAGE 1001
#define IDC_NAME 1002
#define IDC_SAVE 1003
#define IDC_PROGRAM 1004

// The Timers window.
#define IDC_TIMER_LIST 1010
#define IDC_ADD 1011
#define IDC_EDIT 1012
#define IDC_DELETE 1013
#define IDC_MOVE_UP 1014
#define IDC_MOVE_DOWN 1015
#define IDC_START 1016

// The Timer dialog, besides the fields it shares with New timer.
#define IDC_BROWSE_PROGRAM 1020
#define IDC_REPEAT 1021
#define IDC_SOUND 1022
#define IDC_BROWSE_SOUND 1023
#define IDC_PLAY 1024
#define IDC_SOUND_LOOP 1025
#define IDC_TIME_REASON 1026
#define IDC_NAME_REASON 1027
#define IDC_PROGRAM_REASON 1028
#define IDC_SOUND_REASON 1029
#define IDC_WAKE 1040
#define IDC_KEEP_AWAKE 1041
// Monday's box, then one id up for each day to Sunday's.
#define IDC_DAY_MONDAY 1042
// The Timer dialog's chain and warning (1049 to 1059).
#define IDC_THEN 1050
#define IDC_ROUNDS 1051
#define IDC_WARN 1052
#define IDC_THEN_REASON 1053
#define IDC_ROUNDS_REASON 1054
#define IDC_WARN_REASON 1055

// The countdown window (1060 to 1099): its note, the stopwatch's laps, and
// for each row from the top, one id up from these.
#define IDC_COUNTDOWN_NOTE 1060
#define IDC_COUNTDOWN_LAPS 1061
#define IDC_COUNTDOWN_NAME 1064
#define IDC_COUNTDOWN_TIME 1072
#define IDC_COUNTDOWN_BAR 1080

#define ID_TIMERS 32774
#define ID_EXIT 32775
#define ID_NEW_TIMER 32776
#define ID_RELOAD_CONFIG 32779
#define ID_CHECK_FOR_UPDATES 32781
#define ID_EDIT_INI 32785
#define ID_HOMEPAGE 32787
#define ID_MANAGE_TIMERS 32788
#define ID_START_WITH_WINDOWS 32789
#define ID_COUNTDOWN_WINDOW 32790
#define ID_STOPWATCH 32791

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
