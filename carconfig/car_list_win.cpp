/*
 * Holds the editor's global car table and indices, switches the dialog's two control groups, fills
 * the car combo box, and runs the load and save of GlobalB.lzc. LoadGlobalB unpacks the chosen
 * file in place, resets the table and controls, then loads the records and lists them. SaveGlobalB
 * writes the table back to LoadedFilePath.
 */
#include <windows.h>
#include <commdlg.h>

#include "carconfig/car_form.h"
#include "carconfig/dialog_helpers.h"
#include "carconfig/editor.h"
#include "carconfig/number_text.h"
#include "carconfig/unpack_in_place.h"
#include "common/dialogs.h"

CarTable g_carTable;
std::string LoadedFilePath;
int CurrentCarIndex = -1;
int ExportCarIndex = 0;

namespace {

constexpr int TopGroup[] = {IDC_CAR_LIST, IDC_LOAD_CAR_DATA, IDC_SAVE_GLOBALB, IDC_IMPORT};
constexpr DWORD FileMustExist = OFN_EXPLORER | OFN_FILEMUSTEXIST;

void EnableControl(HWND dialog, int id, bool enable) { EnableWindow(GetDlgItem(dialog, id), enable); }

}  // namespace

void ClearCarTable() { g_carTable.clear(); }

void EnableControlGroups(HWND dialog, bool enable, int group) {
    // Only the combined reset restores the frame caption that ShowCarData changes.
    if (group == -1) SetDlgItemTextA(dialog, IDC_CAR_DATA_FRAME, "Car data");
    if (group == 0 || group == -1)
        for (int id : TopGroup) EnableControl(dialog, id, enable);
    if (group == 1 || group == -1) {
        for (const WheelEdit& edit : WheelEdits) EnableControl(dialog, edit.id, enable);
        EnableControl(dialog, IDC_UPDATE, enable);
        EnableControl(dialog, IDC_EXPORT, enable);
        EnableControl(dialog, IDC_MANUFACTURER, enable);
    }
}

void FillCarList(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_CAR_LIST);
    // The list is emptied before the early return, so an empty table leaves an empty combo box.
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    if (g_carTable.empty()) return;
    for (size_t i = 0; i < g_carTable.size(); ++i) {
        const CarRecord& car = *g_carTable[i];
        // Entries are numbered from 1 while combo indices start at 0: entry "3 - ..." has
        // selection index 2, which ShowCarData uses directly as the table index.
        const std::string entry = ToString(int(i + 1)) + " - " + ToString(car.manufacturer) + " (" +
                                  ToString(car.name) + ")";
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
        // With -1, CB_SELECTSTRING searches from the start for the first entry beginning with this
        // text. Only the first entry is selected this way.
        if (i == 0) SendMessageA(list, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(entry.c_str()));
    }
    // The top group is enabled, and the form group stays disabled until a car is shown.
    EnableControlGroups(dialog, true, 0);
    EnableControlGroups(dialog, false, 1);
}

bool LoadGlobalB(HWND dialog) {
    const std::string filter[] = {"Vexo:Zx GlobalB.lzc", "GlobalB.lzc"};
    const std::string path = OpenFileDialog(OwnerWindow, filter, 2, "lzc", FileMustExist, "");
    if (path.empty()) return false;
    UnpackInPlace(path);
    // The old table is dropped and every control disabled before loading, so a failed load leaves
    // nothing editable.
    ClearCarTable();
    EnableControlGroups(dialog, false, -1);
    // LoadedFilePath is set even when the load fails, so a later save targets this file.
    LoadedFilePath = path;
    const CarTableStatus status = LoadCarTable(LoadedFilePath, g_carTable);
    if (status != CarTableStatus::Ok) {
        const std::string message = CarTableMessage(status, LoadedFilePath);
        // BadSize and EmptyTable give no text, so those failures end without a message.
        if (!message.empty()) ShowMessage(message);
        return false;
    }
    FillCarList(dialog);
    return true;
}

bool SaveGlobalB() {
    const CarTableStatus status = SaveCarTable(LoadedFilePath, g_carTable);
    if (status != CarTableStatus::Ok) {
        const std::string message = CarTableMessage(status, LoadedFilePath);
        if (!message.empty()) ShowMessage(message);
        return false;
    }
    ShowMessage("Data saved to file: " + LoadedFilePath);
    return true;
}
