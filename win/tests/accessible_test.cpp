/*
 * Starts the built program as a separate process and waits for its main window. It fills the
 * fields and clicks the button with window messages, then reads each field's name and value back
 * through MSAA. Each test gets a fresh process, which must exit with code 0 when closed.
 */
#include <gtest/gtest.h>

#include <oleacc.h>
#include <string>
#include <windows.h>

#include "form/layout.h"
#include "win/control_ids.h"
#include "win/controls.h"
#include "win/controls_view.h"
#include "win/text.h"

// What a screen reader gets of the running window through MSAA, the
// interface that Narrator's and NVDA's view of standard controls rests on:
// each field named by the label before it, and a result's value whole.
namespace kadenzor::win {
namespace {

// The test binary's own path, cut after its last slash or backslash, gives the folder where the
// program must lie; with no separator, npos + 1 wraps to 0 and only the bare name is left.
std::wstring ProgramBesideUs() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1) + L"Kadenzor.exe";
}

class Running : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is quoted so that a space in the folder does not split the command;
        // CreateProcessW may write into its command line, hence the mutable string's data().
        std::wstring command = L"\"" + ProgramBesideUs() + L"\"";
        STARTUPINFOW start{};
        start.cb = sizeof start;
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &start, &process_));
        WaitForInputIdle(process_.hProcess, 10000);
        // Shown once it is made.
        for (int i = 0; i < 200 && (window_ == nullptr || !IsWindowVisible(window_)); ++i) {
            // The window is polled by class name up to 200 times, 50 ms apart, until it exists and
            // is visible.
            window_ = FindWindowW(L"TForm1", nullptr);
            Sleep(50);
        }
        ASSERT_NE(window_, nullptr);
        // Hear's MSAA calls need COM on this thread; TearDown undoes it before closing the
        // program.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    }

    void TearDown() override {
        CoUninitialize();
        PostMessageW(window_, WM_CLOSE, 0, 0);
        WaitForSingleObject(process_.hProcess, 10000);
        // The code starts as STILL_ACTIVE, so a program still running after the 10 s wait, or a
        // failed read, is not taken for exit code 0.
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process_.hProcess, &code);
        EXPECT_EQ(code, 0U) << "the exit code on close";
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }

    [[nodiscard]] HWND Control(const char* name) const {
        // The name must be one the layout knows, since Find's result is dereferenced.
        return ControlOf(window_, *form::Find(name));
    }

    HWND window_ = nullptr;
    PROCESS_INFORMATION process_{};
};

struct Heard {
    std::wstring name;
    std::wstring value;
};

// Gets the client object's IAccessible; on failure both name and value carry the HRESULT, so the
// mismatch shows why.
Heard Hear(HWND control) {
    IAccessible* object = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&object));
    if (FAILED(found)) {
        const std::wstring none = L"(no object: " + std::to_wstring(found) + L")";
        return {none, none};
    }
    // CHILDID_SELF asks about the control itself rather than a child element.
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Heard heard;
    // Member pointers pair each getter with where its text goes, so name and value are handled
    // alike.
    for (auto [get, out] : {std::pair{&IAccessible::get_accName, &heard.name},
                            std::pair{&IAccessible::get_accValue, &heard.value}}) {
        BSTR text = nullptr;
        const HRESULT result = (object->*get)(self, &text);
        *out = result == S_OK && text != nullptr ? std::wstring(text, SysStringLen(text))
                                                 : L"(none: " + std::to_wstring(result) + L")";
        SysFreeString(text);
    }
    object->Release();
    return heard;
}

TEST_F(Running, FieldsAreNamedByTheirLabelsAndResultsReadWhole) {
    const struct {
        const char* field;
        const wchar_t* text;
    } inputs[] = {{"Edit1", L"10"}, {"Edit2", L"0"}, {"Edit3", L"45"}, {"Edit4", L"0"}};
    for (const auto& input : inputs) {
        SendMessageW(Control(input.field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.text));
    }
    // With these four entries the click must write "0:12:23" into Edit5.
    SendMessageW(Control("berechnen"), BM_CLICK, 0, 0);
    const std::wstring result = TextOf(Control("Edit5"));
    ASSERT_EQ(result, L"0:12:23");

    const struct {
        const char* field;
        const char* label;
        std::wstring value;
    } fields[] = {{"Edit1", "Label1", L"10"}, {"Edit5", "Label3", result}};
    for (const auto& field : fields) {
        const Heard heard = Hear(Control(field.field));
        std::printf("%s: name \"%s\", value \"%s\"\n", field.field, Utf8(heard.name).c_str(),
                    Utf8(heard.value).c_str());
        EXPECT_EQ(heard.name, Utf16(form::Find(field.label)->caption)) << field.field;
        EXPECT_EQ(heard.value, field.value) << field.field;
    }
}

}  // namespace
}  // namespace kadenzor::win
