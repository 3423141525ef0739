#pragma once
// A small buffered text file of wide characters, stored as UTF-8, for the game's data files.
// Reading goes token by token (white space separates tokens); writing builds a new file beside the
// old one and renames it over the old one on Close, so an interrupted rewrite never loses the file.
// A file that its user may not write is never replaced, and a rewritten one keeps its mode. A
// write beyond the file-size limit fails like one to a full disk. A rewrite that fails says so on
// standard error, naming the file and the reason, once for each file until a rewrite of it succeeds.

#include "os/WinTypes.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

// A rewrite is written under the file's name with this after it, then renamed over the file.
inline constexpr WCHAR REWRITE_SUFFIX[] = L".new";

class WideTextFile {
public:
    WideTextFile() = default;
    ~WideTextFile();
    WideTextFile(const WideTextFile&) = delete;
    WideTextFile& operator=(const WideTextFile&) = delete;

    // path is a program path ("\" separates folders). A byte-order mark at the start is skipped.
    bool OpenForReading(const WCHAR* path);
    // After OpenForReading failed: whether it was for want of a file (not, say, of permission).
    bool NoSuchFile() const { return openError_ == ENOENT; }
    // Writes go to a new file beside path; Close puts it in place of path. False, with nothing
    // written, when path is a file that the user may not write.
    bool OpenForWriting(const WCHAR* path);
    bool IsOpen() const { return file_ != nullptr; }

    // Formatted wide output as swprintf takes it ("%ls" for wide strings).
    void Print(const WCHAR* format, ...);

    // The next white-space-delimited token, at most capacity - 1 characters of it (the rest of a
    // longer token is skipped). False when the file ends before a token starts.
    bool ReadToken(WCHAR* token, size_t capacity);
    // The next token as a number: "%i" (decimal, 0x hex or 0 octal) into an int, or "%x" into 32
    // bits. A token that is not wholly such a number leaves value alone and stays to be read next.
    bool ReadInt(int& value);
    bool ReadHex(uint32_t& value);
    // True when no token is left.
    bool AtEnd();
    // Whether another token starts before the end of the line where the last one read ended (a
    // token that failed to read as a number still waits there).
    bool TokenFollowsOnLine();
    // Drops the rest of that line, its line feed included, and a token waiting there.
    void SkipRestOfLine();

    // Reading: closes. Writing: flushes and renames the new file over the old one; false when any
    // write failed, and then the old file is left as it was.
    bool Close();

private:
    static constexpr size_t NUMBER_TOKEN_LENGTH = 255;

    int GetChar();
    void UngetChar(int c);
    bool SkipWhiteSpace();
    bool ReadNumberToken(long long minimum, long long maximum, int base, long long& value);
    void WriteUtf8(const WCHAR* text, size_t length);
    void Discard();
    bool CreateNewFile();
    bool ReplaceTarget();
    void Fail(const std::string& reason);
    void FailWithError();

    FILE* file_ = nullptr;
    int openError_ = 0;
    bool writing_ = false;
    std::string writeFailure_;  // why the rewrite failed (the first reason), empty while it has not
    std::string targetPath_;
    std::string newPath_;
    int lookahead_ = -1;
    bool hasPendingToken_ = false;
    std::wstring pendingToken_;
};
