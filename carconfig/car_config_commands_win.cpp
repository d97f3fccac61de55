/*
 * Runs the editor's export and import of .zxcfg files. Export asks for a path and an optional
 * description, then writes the car at ExportCarIndex through the file helpers. Import reads a
 * file, checks it against the loaded table, overwrites the matching record and shows the file's
 * summary. Both return false when the user cancels a file dialog or a check fails.
 */
#include <windows.h>
#include <commdlg.h>

#include "carconfig/car_config_file.h"
#include "carconfig/dialog_helpers.h"
#include "carconfig/editor.h"
#include "common/dialogs.h"
#include "common/text.h"

namespace {

const std::string CarConfigFilter[] = {"Vexo:Zx CarConfig (*.zxcfg)", "*.zxcfg"};
constexpr DWORD FileMustExist = OFN_EXPLORER | OFN_FILEMUSTEXIST;

}  // namespace

bool ExportCarConfig() {
    // ExportCarIndex starts at 0 before any car is shown, so this bound check is what keeps an
    // empty table from being indexed.
    if (ExportCarIndex < 0 || size_t(ExportCarIndex) >= g_carTable.size()) return false;
    const std::string path = SaveFileDialog(OwnerWindow, CarConfigFilter, "zxcfg", FileMustExist, true);
    if (path.empty()) return false;
    bool created = false;
    if (!OpenExportTarget(path, created)) return false;

    std::string description;
    // A cancelled or empty entry exports with an empty description.
    if (!AskText("Enter mod description", "Description (max 127 chars)", OwnerWindow, description))
        description.clear();
    const CarConfigBytes bytes = BuildCarConfig(*g_carTable[size_t(ExportCarIndex)], ExportCarIndex, description);
    if (!WriteCarConfigFile(path, bytes, created)) {
        ShowMessage("Can't write: " + path);
        return false;
    }
    ShowMessage("File " + path + " saved.");
    return true;
}

bool ImportCarConfig(HWND dialog) {
    // The 2 is the number of strings in CarConfigFilter, one description and pattern pair.
    const std::string path = OpenFileDialog(OwnerWindow, CarConfigFilter, 2, "zxcfg", FileMustExist, "");
    if (path.empty()) return false;
    CarConfigFile file;
    if (!ReadCarConfigFile(path, file) || !CanImportCarConfig(file, g_carTable)) return false;

    *g_carTable[size_t(file.header.carIndex)] = file.record;
    EnableControlGroups(dialog, true, 0);
    EnableControlGroups(dialog, false, 1);
    MessageBoxA(OwnerWindow, CarConfigSummary(file).c_str(), "Mod information", MB_OK);
    return true;
}
