// Dialog and control ids of Kestrune Setup. The resource script, the program
// and its window tests share them, so a test finds each control by its id.
#pragma once

#define IDD_MAIN 100
#define IDD_ENTRY 101
#define IDD_ABOUT 102
#define IDD_INSTALL 103
#define IDD_TRY 104
#define IDD_DOCTOR 105
#define IDD_LIVE 106

#define IDI_SETUP 1

// Main window
#define IDC_CHANNELS 1001
#define IDC_ADD 1002
#define IDC_EDIT 1003
#define IDC_REMOVE 1004
#define IDC_IMPORT 1005
#define IDC_EXPORT 1006
#define IDC_TRY 1007
#define IDC_INSTALL 1008
#define IDC_DOCTOR 1009
#define IDC_ABOUT 1010
#define IDC_CHANNELS_LABEL 1011
#define IDC_EXPORT_PASSWORDS 1012
#define IDC_LIVE 1013
#define IDC_EXPORT_SHARED 1014
#define IDC_IMPORT_KEEP 1015
#define IDC_IMPORT_CALLSIGN 1016
#define IDC_IMPORT_LOGIN 1017
#define IDC_SETUP_NOTICE 1018

// Entry dialog: the key, then the seven values in the table's field order,
// so that a field's control is IDC_FIELD_FIRST + its ChannelField.
#define IDC_KEY 1101
#define IDC_REACHES 1102
#define IDC_FIELD_FIRST 1110
#define IDC_IPADDRESS 1110
#define IDC_PORT 1111
#define IDC_LOGINNAME 1112
#define IDC_PASSWORD 1113
#define IDC_CALLSIGN 1114
#define IDC_CHANNELNAME 1115
#define IDC_CHANNELPASSWORD 1116
// Beside the password boxes when editing: the stored password is emptied.
#define IDC_CLEAR_PASSWORD 1117
#define IDC_CLEAR_CHANNELPASSWORD 1118

// About box
#define IDC_VERSION 1201

// Install dialog
#define IDC_PANEL_PATH 1301
#define IDC_PANEL_BROWSE 1302
#define IDC_PANEL_SECTION 1303
#define IDC_PANEL_POSITION 1304
#define IDC_PANEL_PREVIEW 1305
#define IDC_COPY_MODULE 1306
#define IDC_GAUGES_FOLDER 1307
#define IDC_GAUGES_BROWSE 1308
#define IDC_INSTALL_ADD 1309
#define IDC_INSTALL_REMOVE 1310
#define IDC_SIMULATOR 1311
#define IDC_AIRCRAFT_FOLDER 1312
#define IDC_AIRCRAFT_BROWSE 1313
#define IDC_AIRCRAFT_LIST 1314
#define IDC_INSTALL_ELEVATED 1315

// Try dialog
#define IDC_TRY_TITLE 1401
#define IDC_TRY_STATE 1402
#define IDC_TRY_REPORT 1403

// Doctor dialog
#define IDC_DOCTOR_SIMULATOR 1501
#define IDC_DOCTOR_SIMULATOR_BROWSE 1502
#define IDC_DOCTOR_PANEL 1503
#define IDC_DOCTOR_PANEL_BROWSE 1504
#define IDC_DOCTOR_RUN 1505
#define IDC_DOCTOR_REPORT 1506
#define IDC_DOCTOR_COPY 1507

// Live window
#define IDC_LIVE_REPORT 1601
#define IDC_LIVE_ADD 1602
#define IDC_LIVE_TRY 1603
