// vfspack: packs a folder into a "GDvf" resource archive, lists an archive's members and extracts
// them, reading through the game's own archive reader.
//
//   vfspack pack <folder> <archive> [--compress GLOB]...
//   vfspack list <archive>
//   vfspack extract <archive> <folder>

#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchiveStatus.h"
#include "archive/ArchiveWriter.h"
#include "archive/ResourceArchive.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fnmatch.h>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Tells a wrong command line apart from a run that failed, which exits with EXIT_FAILURE.
constexpr int EXIT_USAGE = 2;

int Usage()
{
    std::fprintf(stderr, "usage: vfspack pack <folder> <archive> [--compress GLOB]...\n"
                         "       vfspack list <archive>\n"
                         "       vfspack extract <archive> <folder>\n");
    return EXIT_USAGE;
}

// Returns the exit code so that a caller can report and leave in one statement; OpenArchive
// ignores it and returns false instead.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "vfspack: %s\n", message.c_str());
    return EXIT_FAILURE;
}

// Converts by the LC_CTYPE locale, so main must set that first. Bytes that are invalid in it give
// an empty string, which the callers treat as a name that cannot be found.
std::wstring Wide(const std::string& text)
{
    // A wide character takes at least one byte of the text, so the byte count plus the terminator
    // is always room enough.
    std::vector<wchar_t> wide(text.size() + 1);
    size_t length = std::mbstowcs(wide.data(), text.c_str(), wide.size());
    if (length == static_cast<size_t>(-1))
        return std::wstring();
    return std::wstring(wide.data(), length);
}

bool Compressed(const std::string& relative, const std::vector<std::string>& globs)
{
    std::string base = fs::path(relative).filename().string();
    for (const std::string& glob : globs) {
        // Without FNM_PATHNAME a '*' also matches '/', so "*.map" matches "maps/00.map" as a
        // whole. The second test lets a plain "00.map" match in any subfolder.
        if (fnmatch(glob.c_str(), relative.c_str(), 0) == 0 || fnmatch(glob.c_str(), base.c_str(), 0) == 0)
            return true;
    }
    return false;
}

// Collects every regular file below the folder in the writer, and writes the archive only after
// the whole walk has succeeded.
int Pack(const std::string& folder, const std::string& archive, const std::vector<std::string>& globs)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return Fail(folder + " is not a folder");
    ArchiveWriter writer;
    std::string error;
    // If the folder cannot be opened, the iterator equals end and ec is set: the loop is skipped
    // and the check after it reports the error.
    fs::recursive_directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        // symlink_status does not follow links, so links are left out. Folders are skipped as
        // entries but still descended into, so an empty one leaves no trace in the archive.
        if (it->symlink_status(ec).type() != fs::file_type::regular)
            continue;
        // With the folder "data", "data/maps/00.map" becomes "maps/00.map" here and the member
        // "/maps/00.map" below; the globs see the form without the leading slash.
        std::string relative = it->path().lexically_relative(folder).generic_string();
        if (!writer.AddFile("/" + relative, it->path().string(), Compressed(relative, globs), &error))
            return Fail(error);
    }
    if (ec)
        return Fail("cannot read " + folder + ": " + ec.message());
    if (!writer.WriteFile(archive, &error))
        return Fail(error);
    return EXIT_SUCCESS;
}

// Opens an archive named on the command line, relative to the working folder.
bool OpenArchive(ResourceArchive* archive, const std::string& path)
{
    std::error_code ec;
    std::wstring wide = Wide(fs::absolute(path, ec).string());
    // The wide path is empty when absolute failed or the bytes did not convert; both are reported
    // as a missing archive without calling Open.
    HRESULT hr = wide.empty() ? ARCHIVE_E_NOT_FOUND : archive->Open(wide.c_str());
    if (SUCCEEDED(hr))
        return true;
    const char* reason = hr == ARCHIVE_E_NOT_FOUND       ? "no such archive"
                         : hr == ARCHIVE_E_BAD_MAGIC     ? "not a GDvf archive"
                         : hr == ARCHIVE_E_BAD_VERSION   ? "unknown archive version"
                         : hr == ARCHIVE_E_BAD_DIRECTORY ? "damaged directory"
                                                         : "cannot open";
    Fail(path + ": " + reason);
    return false;
}

// The length is passed explicitly, so a zero byte inside a name is kept and UnsafeName can find
// it.
std::string NodeName(const ArchiveNode& node)
{
    return std::string(reinterpret_cast<const char*>(node.NameBytes()), node.NameLength());
}

// The names from the root down to a member, and the member's path ("/maps/00.map").
struct MemberPath {
    // Kept apart from the joined path, where a '/' inside a single name would look like a folder
    // boundary.
    std::vector<std::string> names;
    std::string path;
};

using MemberVisitor = std::function<bool(const MemberPath& member, const ArchiveNode& node)>;

// Visits the file members in directory order.
bool ForEachMember(const ArchiveNode& directory, const MemberPath& folder, const MemberVisitor& visit)
{
    // Goes depth first and hands only files to the visitor. A false from the visitor passes up
    // through every level and ends the whole walk.
    for (uint32_t i = 0; i < directory.count; ++i) {
        const ArchiveNode& child = directory.children[i];
        // A fresh copy for each child keeps siblings out of each other's paths: "/maps" plus the
        // child "00.map" gives "/maps/00.map".
        MemberPath member = folder;
        member.names.push_back(NodeName(child));
        member.path += "/" + member.names.back();
        if (!(child.IsFile() ? visit(member, child) : ForEachMember(child, member, visit)))
            return false;
    }
    return true;
}

int List(const std::string& path)
{
    ResourceArchive archive;
    if (!OpenArchive(&archive, path))
        return EXIT_FAILURE;
    ForEachMember(*archive.root, {}, [](const MemberPath& member, const ArchiveNode& node) {
        // A stored size of 0 marks a member kept uncompressed, so its plain size is printed in
        // both columns.
        bool compressed = node.storedSize != 0;
        std::printf("%s\t%u\t%u\t%s\n", member.path.c_str(), node.size, compressed ? node.storedSize : node.size,
                    compressed ? "compressed" : "stored");
        return true;
    });
    return EXIT_SUCCESS;
}

// A member name that would reach outside the folder it is extracted to, or cannot name a file.
bool UnsafeName(const std::string& name)
{
    // The explicit length 2 puts the zero byte into the search set; a bare literal would end
    // before it. A '/' matters because appending a name that starts with one replaces the whole
    // path built so far.
    return name.empty() || name == "." || name == ".." ||
           name.find_first_of(std::string("/\0", 2)) != std::string::npos;
}

// Stops at the first member that fails and leaves those already written in place. The visitor can
// only return a bool, so the exit code travels through the captured result.
int Extract(const std::string& path, const std::string& folder)
{
    ResourceArchive archive;
    if (!OpenArchive(&archive, path))
        return EXIT_FAILURE;
    int result = EXIT_SUCCESS;
    ForEachMember(*archive.root, {}, [&](const MemberPath& member, const ArchiveNode&) {
        fs::path file = folder;
        for (const std::string& name : member.names) {
            // Checked name by name before anything is created on disk for this member.
            if (UnsafeName(name)) {
                result = Fail(path + ": member \"" + member.path + "\" cannot be extracted");
                return false;
            }
            file /= name;
        }
        ArchiveMemberBuffer buffer;
        MemberData data{};
        std::wstring wide = Wide(member.path);
        HRESULT hr = wide.empty() ? ARCHIVE_E_MEMBER_NOT_FOUND : buffer.Open(&archive, wide.c_str());
        if (SUCCEEDED(hr))
            hr = buffer.GetData(&data);
        if (FAILED(hr)) {
            result = Fail(path + ": cannot read member " + member.path);
            return false;
        }
        std::error_code ec;
        // The error code is not read: if the folder could not be made, opening the file fails and
        // the stream test below reports it.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data.data), data.size);
        // Closing flushes the buffered bytes, so a failure at that point, such as a full disk,
        // still shows in the test that follows.
        out.close();
        if (!out) {
            result = Fail("cannot write " + file.string());
            return false;
        }
        return true;
    });
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before any call to Wide: the start-up "C" locale is not made for names in UTF-8.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "pack") {
        std::vector<std::string> globs;
        // Options come in pairs from index 3, so a "--compress" without its glob, or any other
        // word there, ends in the usage text.
        for (size_t i = 3; i < args.size(); i += 2) {
            if (args[i] != "--compress" || i + 1 >= args.size())
                return Usage();
            globs.push_back(args[i + 1]);
        }
        return Pack(args[1], args[2], globs);
    }
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if (args.size() == 3 && args[0] == "extract")
        return Extract(args[1], args[2]);
    return Usage();
}
