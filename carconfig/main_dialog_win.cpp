/*
 * Runs the program. WinMain sets the locale, registers the owner window class, creates the hidden
 * owner and shows the modal main dialog, then frees the car table. The dialog procedure sends each
 * WM_COMMAND to one command, guarded so that only one runs at a time. ShowCarData and
 * UpdateCarData move the selected record's wheel floats and manufacturer between the table and the
 * form through WheelEdits.
 */
#include <windows.h>

#include <clocale>
#include <cstring>

#include "carconfig/car_form.h"
#include "carconfig/dialog_helpers.h"
#include "carconfig/editor.h"
#include "carconfig/number_text.h"

namespace {

HINSTANCE g_module = nullptr;

// The message boxes have no owner, so the main dialog stays live while one is
// open: a command that arrives while another one runs is dropped.
bool g_commandRunning = false;

std::string EditText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthA(edit);
    // GetWindowTextLengthA gives 0 for an empty edit, and no buffer is made then.
    if (length <= 0) return std::string();
    std::string text(size_t(length) + 1, '\0');
    text.resize(size_t(GetWindowTextA(edit, &text[0], length + 1)));
    return text;
}

void RunCommand(HWND dialog, int id) {
    switch (id) {
        // IDCANCEL, sent by Esc or the close box, ends the modal dialog and with it RunMainDialog.
        case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
        case IDC_LOAD_CAR_DATA: ShowCarData(dialog); break;
        case IDC_UPDATE:
            // With no car shown there is no record to update, so the edits are ignored.
            if (CurrentCarIndex != -1) UpdateCarData(dialog);
            break;
        case IDC_SAVE_GLOBALB: SaveGlobalB(); break;
        case IDC_LOAD_GLOBALB: LoadGlobalB(dialog); break;
        case IDC_EXPORT: ExportCarConfig(); break;
        case IDC_IMPORT:
            // Every false result shows this message, including a cancelled file dialog.
            if (!ImportCarConfig(dialog)) ShowMessage("Invalid car config file !");
            break;
        default: break;
    }
}

}  // namespace

float ReadEditNumber(HWND dialog, int id) {
    const std::string text = EditText(dialog, id);
    // An empty edit stores 0.0f into the record instead of keeping the old value.
    if (text.empty()) return 0.0f;
    float value = 0.0f;
    ParseFloat(text, value);
    return value;
}

void ShowCarData(HWND dialog) {
    // CB_GETCURSEL gives -1 when nothing is selected, which leaves CurrentCarIndex at -1 and the
    // form unchanged.
    CurrentCarIndex = int(SendDlgItemMessageA(dialog, IDC_CAR_LIST, CB_GETCURSEL, 0, 0));
    if (CurrentCarIndex == -1) return;
    if (size_t(CurrentCarIndex) >= g_carTable.size()) {
        CurrentCarIndex = -1;
        return;
    }
    // Export follows the last car shown, not the combo box's current selection.
    ExportCarIndex = CurrentCarIndex;
    const CarRecord& car = *g_carTable[size_t(CurrentCarIndex)];
    for (const WheelEdit& edit : WheelEdits)
        SetDlgItemTextA(dialog, edit.id, ToString(GetRecordFloat(car, edit.recordOffset)).c_str());
    EnableControlGroups(dialog, true, 1);
    const std::string caption = "Car " + ToString(car.manufacturer) + " (" + ToString(car.name) + ") data";
    SetDlgItemTextA(dialog, IDC_CAR_DATA_FRAME, caption.c_str());
    SetDlgItemTextA(dialog, IDC_MANUFACTURER, ToString(car.manufacturer).c_str());
}

void UpdateCarData(HWND dialog) {
    if (CurrentCarIndex < 0 || size_t(CurrentCarIndex) >= g_carTable.size()) return;
    CarRecord& car = *g_carTable[size_t(CurrentCarIndex)];
    for (const WheelEdit& edit : WheelEdits) SetRecordFloat(car, edit.recordOffset, ReadEditNumber(dialog, edit.id));
    // The buffer holds 14 characters plus a NUL, so typing 20 characters stores only the first 14.
    char manufacturer[ManufacturerEditMax + 1] = {};
    GetDlgItemTextA(dialog, IDC_MANUFACTURER, manufacturer, sizeof manufacturer);
    // Clearing first leaves none of a longer old name's bytes behind a shorter new one, and keeps
    // at least the last two bytes of the field zero.
    std::memset(car.manufacturer, 0, sizeof car.manufacturer);
    std::memcpy(car.manufacturer, manufacturer, strnlen(manufacturer, ManufacturerEditMax));
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        EnableControlGroups(dialog, false, -1);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    // The flag is reset only after the command returns, which is after any message boxes it opened
    // have closed.
    if (!g_commandRunning) {
        g_commandRunning = true;
        RunCommand(dialog, LOWORD(wParam));
        g_commandRunning = false;
    }
    // TRUE marks every WM_COMMAND as handled, including dropped ones.
    return TRUE;
}

int RunMainDialog(HINSTANCE module, int showCommand) {
    g_module = module;
    // The class name must match the default that RegisterMainClass registered; if creation fails,
    // no dialog runs.
    HWND owner = CreateWindowExA(0, "Vexo-Carbench", "Vexo-Carbench for Vexo:Zx by Brenmoor", WS_POPUP, 0, 0, 1, 1,
                                 nullptr, nullptr, g_module, nullptr);
    if (!owner) return 0;
    ShowWindow(owner, showCommand);
    // OwnerWindow is set before the dialog starts, so every command's file and text dialogs get it
    // as their owner.
    OwnerWindow = owner;
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_MAIN), OwnerWindow, MainDialogProc, 0);
    return 1;
}

int WINAPI WinMain(HINSTANCE module, HINSTANCE, LPSTR, int showCommand) {
    // Switches every C locale category to the user's environment settings for the locale-dependent
    // library calls made later.
    std::setlocale(LC_ALL, "");
    RegisterMainClass(module);
    RunMainDialog(module, showCommand);
    // Runs after the main dialog has ended and frees the loaded records before exit.
    ClearCarTable();
    return 0;
}
