#pragma once
// A small application on the framework for the tests: it writes down every hook it gets, with the
// time, the frames run so far and what the framework had done by then, and can be told to fail a
// hook or to act in a given frame.

#include "app/AppFramework.h"
#include "os/SystemClock.h"
#include "platform/kit/KitDisplay.h"
#include "platform/kit/KitInput.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct HookCall {
    std::string what;
    int framesBefore;
    DWORD at;
    std::string state;  // see RecordingApp::State
    bool minimised;
};

class RecordingApp : public AppFramework {
public:
    explicit RecordingApp(const AppConfig& config) : AppFramework(&config) {}

    // "active" or "inactive", then "input" or "no input", then the task bar when there is one.
    std::string State() const
    {
        std::string state = active ? "active" : "inactive";
        state += input->IsOpen() ? ", input" : ", no input";
        if (HWND taskBar = FindWindowW(L"HHTaskbar", nullptr))
            state += IsWindowVisible(taskBar) ? ", task bar shown" : ", task bar hidden";
        return state;
    }

    // The hooks other than frames, in order.
    std::vector<std::string> Hooks() const
    {
        std::vector<std::string> names;
        for (const HookCall& call : calls)
            names.push_back(call.what);
        return names;
    }

    const HookCall* Find(const std::string& what) const
    {
        for (const HookCall& call : calls) {
            if (call.what == what)
                return &call;
        }
        return nullptr;
    }

    int Frames() const { return static_cast<int>(frameTimes.size()); }
    bool IsActive() const { return active; }
    HWND Window() const { return window; }
    const WCHAR* ErrorText() const { return errorText.c_str(); }
    DWORD FramesPerSecond() const { return config.framesPerSecond; }
    KitDisplay* Display() const { return display.get(); }
    KitInput* Input() const { return input.get(); }

    HRESULT OnInit() override { return Note("init"); }
    HRESULT OnDisplayReady(KitDisplay*, HINSTANCE) override { return Note("display ready"); }
    HRESULT OnSurfacesReady(KitDisplay*, HINSTANCE) override { return Note("surfaces ready"); }
    HRESULT OnExit() override { return Note("exit"); }
    HRESULT OnSuspend() override { return Note("suspend"); }
    HRESULT OnResume() override { return Note("resume"); }

    HRESULT OnFrame(KitSurface* backBuffer, DWORD flags) override
    {
        frameFlagsSeen.push_back(flags);
        frameTimes.push_back(GetTickCount());
        backBuffers.push_back(backBuffer);
        if (inFrame)
            inFrame(*this, Frames());
        auto failing = failFrame.find(Frames());
        return failing != failFrame.end() ? failing->second : S_OK;
    }

    HRESULT OnKeyDown(UINT key, KitKeyList* keys) override
    {
        keyLists.push_back(*keys);
        return Note("key down " + std::to_string(key));
    }
    HRESULT OnKeyUp(UINT key, KitKeyList*) override { return Note("key up " + std::to_string(key)); }
    HRESULT OnStylusDown(int x, int y) override { return Note(Point("down", x, y)); }
    HRESULT OnStylusUp(int x, int y) override { return Note(Point("up", x, y)); }
    HRESULT OnStylusDoubleClick(int x, int y) override { return Note(Point("double", x, y)); }
    HRESULT OnStylusMove(int x, int y) override { return Note(Point("move", x, y)); }

    std::vector<HookCall> calls;
    std::vector<DWORD> frameFlagsSeen;
    std::vector<DWORD> frameTimes;
    std::vector<KitSurface*> backBuffers;
    std::vector<KitKeyList> keyLists;
    // A hook's result by its name, and a frame's by its number from 1; S_OK when not given.
    std::map<std::string, HRESULT> results;
    std::map<int, HRESULT> failFrame;
    // Runs inside every frame hook with the frame's number from 1.
    std::function<void(RecordingApp&, int)> inFrame;

private:
    static std::string Point(const char* what, int x, int y)
    {
        return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y);
    }

    HRESULT Note(const std::string& what)
    {
        calls.push_back(HookCall{what, Frames(), GetTickCount(), State(), window != nullptr && IsIconic(window)});
        auto result = results.find(what);
        return result != results.end() ? result->second : S_OK;
    }
};
