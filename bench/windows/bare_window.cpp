// The floor for Kadenzor.exe's start-up (bench/windows/startup.sh): the same
// 28 standard controls at their stored places, in their fonts, inside a bare
// Win32 window of the stored outer size, with the same manifest and static
// linking, and no other logic: no command, no scaling, no keyboard rules.
// Its caption "Bare window" tells the probe which window to watch.
#include <string>
#include <windows.h>

#include "form/layout.h"

namespace {

// Converts in two passes: the first call, given no buffer, returns the count of UTF-16 units, and
// the second fills a string of exactly that size; the explicit length means no terminating null is
// counted, and an empty text gives an empty string.
std::wstring Utf16(std::string_view text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

HFONT MakeFont(const kadenzor::form::Font& font) {
    const std::wstring face = Utf16(kadenzor::form::kFontFace);
    // font.height goes straight to CreateFontW, where a negative value asks for that character
    // height in pixels rather than cell height.
    return CreateFontW(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

void CreateControls(HWND window) {
    using kadenzor::form::Kind;
    for (const kadenzor::form::Component& component : kadenzor::form::kComponents) {
        // Labels keep these defaults; SS_LEFTNOWORDWRAP keeps each caption on one line, clipped at
        // the control's width.
        const wchar_t* type = L"STATIC";
        DWORD style = SS_LEFTNOWORDWRAP;
        DWORD extended = 0;
        if (component.kind == Kind::Edit) {
            type = L"EDIT";
            // ES_AUTOHSCROLL lets typing run past the field's width, and WS_EX_CLIENTEDGE gives
            // the sunken border.
            style = WS_TABSTOP | ES_AUTOHSCROLL;
            extended = WS_EX_CLIENTEDGE;
        } else if (component.kind == Kind::Button) {
            type = L"BUTTON";
            style = WS_TABSTOP | BS_PUSHBUTTON;
        } else if (component.kind == Kind::ScrollBar) {
            type = L"SCROLLBAR";
            style = WS_TABSTOP | SBS_HORZ;
        }
        const kadenzor::form::Rect& place = component.place;
        HWND control =
            CreateWindowExW(extended, type, Utf16(component.caption).c_str(),
                            WS_CHILD | WS_VISIBLE | style, place.left, place.top, place.width,
                            place.height, window, nullptr, GetModuleHandleW(nullptr), nullptr);
        // Components without a font of their own take the window font; each control gets a font
        // made for it alone.
        const HFONT font = MakeFont(component.font.value_or(kadenzor::form::kWindowFont));
        // lParam FALSE asks for no redraw now; the parent is not shown yet.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Makes GetMessageW return 0, which ends the loop in wWinMain.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.lpfnWndProc = WindowProc;
    type.hInstance = instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index plus one stands for that colour's brush, since 0 would mean no brush.
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = L"BareWindow";
    RegisterClassExW(&type);
    const kadenzor::form::Rect& outer = kadenzor::form::kWindow.outer;
    HWND window =
        CreateWindowExW(0, type.lpszClassName, L"Bare window", WS_OVERLAPPEDWINDOW, outer.left,
                        outer.top, outer.width, outer.height, nullptr, nullptr, instance, nullptr);
    // Controls exist before ShowWindow, so the first paint already includes them.
    CreateControls(window);
    ShowWindow(window, show);
    MSG msg{};
    // Stops on WM_QUIT (0) and on failure (-1) alike.
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
