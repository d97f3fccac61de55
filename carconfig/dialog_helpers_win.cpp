/*
 * Implements the shared Win32 helpers: the owner window's class and procedure, the information
 * box, the text-entry dialog and the float parser. AskText hands its caption and prompt to the
 * dialog procedure, and gets the entered text back, through the file-level g_askText, so
 * text-entry calls must not nest.
 */
#include "carconfig/dialog_helpers.h"

#include "carconfig/number_text.h"

HWND OwnerWindow = nullptr;

LRESULT CALLBACK OwnerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Destroying the owner window posts WM_QUIT to end the thread's message loop.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterMainClass(HINSTANCE module, const char* className, int iconId) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = OwnerWindowProc;
    wc.hInstance = module;
    wc.hIcon = LoadIconA(module, MAKEINTRESOURCEA(iconId));
    wc.hIconSm = LoadIconA(module, MAKEINTRESOURCEA(iconId));
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(8));
    wc.lpszClassName = className;
    RegisterClassExA(&wc);
}

void ShowMessage(const std::string& text) { MessageBoxA(nullptr, text.c_str(), "", MB_ICONINFORMATION); }

namespace {

struct AskTextState {
    std::string caption;
    std::string prompt;
    std::string result;
    bool accepted = false;
};
// AskText resets this state before every run, so a cancelled dialog reports no text and false.
AskTextState g_askText;

INT_PTR CALLBACK AskTextDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        SetWindowTextA(dialog, g_askText.caption.c_str());
        SetDlgItemTextA(dialog, IDC_ASK_PROMPT, g_askText.prompt.c_str());
    } else if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        if (id == IDOK) {
            HWND edit = GetDlgItem(dialog, IDC_ASK_EDIT);
            // An empty edit leaves accepted false even though OK was pressed, and AskText then
            // reports it like a cancel.
            const int length = GetWindowTextLengthA(edit);
            if (length > 0) {
                // The buffer has room for the terminator. Resizing to the count GetWindowTextA
                // returns drops the terminator and any unused tail.
                std::string text(size_t(length) + 1, '\0');
                text.resize(size_t(GetWindowTextA(edit, &text[0], length + 1)));
                g_askText.result = text;
                g_askText.accepted = true;
            }
            EndDialog(dialog, 1);
        } else if (id == IDCANCEL) {
            EndDialog(dialog, 2);
        }
    }
    // For WM_INITDIALOG, FALSE tells the system not to set the default keyboard focus. Every other
    // message also returns FALSE, as not handled.
    return FALSE;
}

}  // namespace

bool AskText(const std::string& caption, const std::string& prompt, HWND owner, std::string& text) {
    g_askText.result.clear();
    g_askText.accepted = false;
    g_askText.caption = caption;
    g_askText.prompt = prompt;
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ASK_TEXT), owner, AskTextDialogProc, 0);
    // After a cancel this empties text, because result was cleared at the start.
    text = g_askText.result;
    return g_askText.accepted;
}

void ParseFloat(const std::string& text, float& value) {
    if (!ParseFloatText(text, value)) ShowMessage(CantConvertMessage + text);
}
