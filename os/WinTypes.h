#pragma once
// The few system-library types and status codes that every layer of the game shares: integers,
// handles, strings, rectangles and points.

#include <cstdint>

using HRESULT = int32_t;
using DWORD = uint32_t;
using WCHAR = wchar_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);

inline bool SUCCEEDED(HRESULT hr) { return hr >= 0; }
inline bool FAILED(HRESULT hr) { return hr < 0; }

struct HWND__;
struct HINSTANCE__;
struct HICON__;
struct HMENU__;
struct HBRUSH__;
struct HCURSOR__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HICON = HICON__*;
using HMENU = HMENU__*;
using HBRUSH = HBRUSH__*;
using HCURSOR = HCURSOR__*;
using HANDLE = void*;

using BOOL = int;
using UINT = unsigned int;
using ATOM = uint16_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LPCWSTR = const WCHAR*;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

// left, top, right (exclusive), bottom (exclusive)
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

inline void SetRect(RECT* rect, int left, int top, int right, int bottom) { *rect = RECT{left, top, right, bottom}; }

struct POINT {
    int x;
    int y;
};
