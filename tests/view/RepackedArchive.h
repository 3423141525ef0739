#pragma once
// A copy of an image archive with some members left out and others replaced, written to a file:
// how the tests make an archive with a missing or damaged picture.

#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveWriter.h"
#include "archive/ResourceArchive.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Repacking {
    // Members whose path starts with one of these are left out.
    std::vector<std::string> dropped;
    // Members given new bytes (and added when the archive has none of that name).
    std::map<std::string, std::vector<uint8_t>> replaced;
};

// False, with the reason, when the source cannot be read or the copy cannot be written.
inline bool RepackArchive(const std::string& source, const std::string& target, const Repacking& repacking,
                          std::string* error)
{
    ResourceArchive archive;
    const std::wstring wideSource(source.begin(), source.end());
    if (FAILED(archive.Open(wideSource.c_str()))) {
        *error = "cannot open " + source;
        return false;
    }
    ArchiveWriter writer;
    bool ok = true;
    std::function<void(const ArchiveNode&, const std::string&)> walk = [&](const ArchiveNode& folder,
                                                                           const std::string& prefix) {
        for (uint32_t i = 0; ok && i < folder.count; ++i) {
            const ArchiveNode& child = folder.children[i];
            const std::string path =
                prefix + "/" + std::string(reinterpret_cast<const char*>(child.NameBytes()), child.NameLength());
            if (!child.IsFile()) {
                walk(child, path);
                continue;
            }
            bool drop = repacking.replaced.count(path) > 0;
            for (const std::string& start : repacking.dropped)
                drop = drop || path.compare(0, start.size(), start) == 0;
            if (drop)
                continue;
            ArchiveMemberBuffer member;
            MemberData data{};
            const std::wstring widePath(path.begin(), path.end());
            if (FAILED(member.Open(&archive, widePath.c_str())) || FAILED(member.GetData(&data))) {
                *error = "cannot read " + path;
                ok = false;
                return;
            }
            ok = writer.AddMember(path, std::vector<uint8_t>(data.data, data.data + data.size), false, error);
            member.Close();
        }
    };
    walk(*archive.root, "");
    for (const auto& [path, bytes] : repacking.replaced)
        ok = ok && writer.AddMember(path, bytes, false, error);
    archive.Close();
    return ok && writer.WriteFile(target, error);
}
