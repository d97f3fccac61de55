// Resource and control ids of Vexo-Carbench (also read by the resource script).
#pragma once

// The icon RegisterMainClass loads by default, used for both the large and small class icon.
#define IDI_CARBENCH 107
#define IDD_MAIN 129
// Template run by AskText; its edit and prompt controls are IDC_ASK_EDIT and IDC_ASK_PROMPT.
#define IDD_ASK_TEXT 130

#define IDC_ASK_EDIT 131
#define IDC_ASK_PROMPT 132

#define IDC_CAR_LIST 1001
#define IDC_LOAD_CAR_DATA 1002
#define IDC_UPDATE 1003
#define IDC_SAVE_GLOBALB 1004
#define IDC_LOAD_GLOBALB 1005
#define IDC_CAR_DATA_FRAME 1006
#define IDC_EXPORT 1026
#define IDC_IMPORT 1027
#define IDC_MANUFACTURER 1032

// The twenty wheel edit ids are not consecutive, so they are reached through the WheelEdits table
// and not by range.
#define IDC_FL_X 1000
#define IDC_FL_Y 1007
#define IDC_FL_WIDE_Y 1031
#define IDC_FL_DIAMETER 1009
#define IDC_FL_WIDTH 1013
#define IDC_FR_X 1015
#define IDC_FR_Y 1014
#define IDC_FR_WIDE_Y 1030
#define IDC_FR_DIAMETER 1010
#define IDC_FR_WIDTH 1023
#define IDC_RL_X 1017
#define IDC_RL_Y 1018
#define IDC_RL_WIDE_Y 1029
#define IDC_RL_DIAMETER 1011
#define IDC_RL_WIDTH 1024
#define IDC_RR_X 1020
#define IDC_RR_Y 1021
#define IDC_RR_WIDE_Y 1028
#define IDC_RR_DIAMETER 1012
#define IDC_RR_WIDTH 1025
