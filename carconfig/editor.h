// Vexo-Carbench's state and commands. Everything here runs on the one thread,
// inside the main dialog's command handling.
#pragma once
#include <windows.h>

#include <string>

#include "carconfig/car_table.h"

extern CarTable g_carTable;
extern std::string LoadedFilePath;  // last chosen GlobalB.lzc, kept after a failed load
extern int CurrentCarIndex;         // car shown in the form, -1 when none; "Update" changes it
extern int ExportCarIndex;          // car that "Export car config" writes

void ClearCarTable();

// group 0: the top group, 1: the form group, -1: both (and the car data frame's
// caption back to "Car data").
void EnableControlGroups(HWND dialog, bool enable, int group);
void FillCarList(HWND dialog);

bool LoadGlobalB(HWND dialog);
bool SaveGlobalB();
bool ExportCarConfig();
bool ImportCarConfig(HWND dialog);

void ShowCarData(HWND dialog);
void UpdateCarData(HWND dialog);
float ReadEditNumber(HWND dialog, int id);

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
int RunMainDialog(HINSTANCE module, int showCommand);
