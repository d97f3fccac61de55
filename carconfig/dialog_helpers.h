// Win32 pieces the car tools share: the window class with its procedure, the
// owner window, the information box and the text-entry box.
#pragma once
#include <windows.h>

#include <string>

#include "carconfig/carbench_ids.h"

// The 1x1 pop-up window that owns the editor's dialogs.
extern HWND OwnerWindow;

LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers `className` with OwnerWindowProc and the icon resource `iconId`
// (large and small). The result is not checked.
void RegisterMainClass(HINSTANCE module, const char* className = "Vexo-Carbench", int iconId = IDI_CARBENCH);

// Information box with no owner and an empty caption.
void ShowMessage(const std::string& text);

// Runs the text-entry box (template 130 of the program). True with the edit's
// whole text when the user pressed OK on a non-empty edit.
bool AskText(const std::string& caption, const std::string& prompt, HWND owner, std::string& text);

// Reads one float like ParseFloatText and shows "Can't convert: " + text when
// the text is not exactly one number.
void ParseFloat(const std::string& text, float& value);
