#pragma once
// Builds a "GDvf" resource archive from members given in memory or as files: the exact inverse of
// the reader. The output depends only on the members: names are sorted byte by byte in every
// directory, member bytes follow the directory in the same order.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ArchiveWriter {
public:
    ArchiveWriter();
    ~ArchiveWriter();

    // path is "/" followed by names of 1 to 255 bytes separated by "/" ("/maps/00.map"). False, with
    // the reason in error, for a bad path or one that clashes with a member or folder added before.
    bool AddMember(const std::string& path, const std::vector<uint8_t>& bytes, bool compress, std::string* error);
    // Adds the bytes of a file of this system (a native path).
    bool AddFile(const std::string& path, const std::string& nativeFile, bool compress, std::string* error);

    bool Build(std::vector<uint8_t>* image, std::string* error) const;
    // Writes a temporary file beside nativePath and renames it over nativePath only when complete.
    bool WriteFile(const std::string& nativePath, std::string* error) const;

private:
    struct Entry {
        bool isFile = false;
        uint32_t size = 0;
        bool compressed = false;
        std::vector<uint8_t> stored;
        std::map<std::string, std::unique_ptr<Entry>> children;
    };

    static bool WriteNode(const std::string& name, const Entry& entry, std::vector<uint8_t>* image,
                          std::vector<std::pair<size_t, const Entry*>>* records, std::string* error);

    Entry root;
};
