/*
 * Names the failures that archives and their members report, as HRESULT constants built by KitCode
 * at compile time, so that callers can tell a missing archive from a damaged directory or a
 * damaged member.
 */
#pragma once
// Result codes of the resource archive reader and its members.

#include "os/KitStatus.h"

constexpr HRESULT ARCHIVE_E_NOT_FOUND = KitCode(0xC8660170u);
constexpr HRESULT ARCHIVE_E_NOT_OPEN = KitCode(0xC8660180u);
constexpr HRESULT ARCHIVE_E_MEMBER_NOT_FOUND = KitCode(0xC8660190u);
constexpr HRESULT ARCHIVE_E_BAD_MAGIC = KitCode(0xC8660200u);
constexpr HRESULT ARCHIVE_E_BAD_VERSION = KitCode(0xC8660210u);
constexpr HRESULT ARCHIVE_E_BAD_DIRECTORY = KitCode(0xC8660220u);
constexpr HRESULT ARCHIVE_E_BAD_DATA = KitCode(0xC8660240u);
constexpr HRESULT ARCHIVE_E_MEMBER_NOT_OPEN = KitCode(0xC8660250u);
constexpr HRESULT ARCHIVE_E_ZLIB_VERSION = KitCode(0xC8660260u);
// ResourceArchive::Close returns this after it has released everything, so it does not mean that
// the archive stayed open.
constexpr HRESULT ARCHIVE_E_MEMBERS_OPEN = KitCode(0xC8660270u);
