#include "os/WideTextFile.h"

#include "os/ModuleFile.h"
#include "os/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstring>
#include <cwchar>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int END_OF_FILE = -1;
constexpr int REPLACEMENT_CHARACTER = REPLACEMENT_CODE_POINT;
constexpr int BYTE_ORDER_MARK = 0xFEFF;

// The files whose last rewrite failed and said so: a file's failure is said again only after a
// rewrite of it has succeeded, however many objects write it.
std::set<std::string>& FilesLeftUnsaved()
{
    static std::set<std::string> files;
    return files;
}

// One line on standard error for a failed rewrite, unless the file's last one failed too.
void ReportRewrite(const std::string& path, const std::string& failure)
{
    if (failure.empty()) {
        FilesLeftUnsaved().erase(path);
        return;
    }
    if (!FilesLeftUnsaved().insert(path).second)
        return;
    std::fprintf(stderr, "Error: could not save \"%s\": %s\n", path.c_str(), failure.c_str());
    std::fflush(stderr);
}

// A NUL counts as white space, so that no token is ever empty.
bool IsSeparator(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0; }

}  // namespace

WideTextFile::~WideTextFile()
{
    if (writing_)
        Discard();
    else
        Close();
}

bool WideTextFile::OpenForReading(const WCHAR* path)
{
    Close();
    openError_ = EINVAL;
    if (path == nullptr)
        return false;
    file_ = std::fopen(NativePath(path).c_str(), "rbe");
    openError_ = file_ != nullptr ? 0 : errno;
    if (file_ == nullptr)
        return false;
    // A byte-order mark that an editor put at the start is no part of the first token.
    const int first = GetChar();
    if (first != BYTE_ORDER_MARK)
        UngetChar(first);
    return true;
}

bool WideTextFile::OpenForWriting(const WCHAR* path)
{
    Close();
    if (path == nullptr)
        return false;
    // A write beyond the process's file-size limit must fail (EFBIG) like one to a full disk,
    // not kill the program in the middle of a save.
    std::signal(SIGXFSZ, SIG_IGN);
    targetPath_ = NativePath(path);
    newPath_ = NativePath((std::wstring(path) + REWRITE_SUFFIX).c_str());
    writeFailure_.clear();
    if (!CreateNewFile()) {
        ReportRewrite(targetPath_, writeFailure_);
        return false;
    }
    writing_ = true;
    return true;
}

// Opens the new file beside the target, with the target's mode. False, with the reason kept, when
// the target may not be replaced or the new file cannot be made.
bool WideTextFile::CreateNewFile()
{
    // An existing file is replaced only when its user could write it in place.
    struct stat existing {};
    const bool exists = stat(targetPath_.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        Fail(S_ISDIR(existing.st_mode) ? std::strerror(EISDIR) : "Not a regular file");
        return false;
    }
    if (exists && faccessat(AT_FDCWD, targetPath_.c_str(), W_OK, AT_EACCESS) != 0) {
        FailWithError();
        return false;
    }
    // A new file left by an earlier interrupted write is dropped; a link there is never followed.
    unlink(newPath_.c_str());
    const int fd = open(newPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        FailWithError();
        return false;
    }
    if (exists && fchmod(fd, existing.st_mode & 07777) != 0) {
        FailWithError();
        close(fd);
        unlink(newPath_.c_str());
        return false;
    }
    file_ = fdopen(fd, "wb");
    if (file_ == nullptr) {
        FailWithError();
        close(fd);
        unlink(newPath_.c_str());
        return false;
    }
    return true;
}

void WideTextFile::Print(const WCHAR* format, ...)
{
    if (file_ == nullptr || !writing_ || format == nullptr)
        return;
    std::vector<WCHAR> text(256);
    for (;;) {
        va_list args;
        va_start(args, format);
        int length = std::vswprintf(text.data(), text.size(), format, args);
        va_end(args);
        if (length >= 0) {
            WriteUtf8(text.data(), static_cast<size_t>(length));
            return;
        }
        // vswprintf fails alike for a short buffer and a bad format: grow up to a bound, then give up.
        if (text.size() >= 65536) {
            Fail("Text too long to write");
            return;
        }
        text.resize(text.size() * 4);
    }
}

void WideTextFile::WriteUtf8(const WCHAR* text, size_t length)
{
    std::string bytes;
    bytes.reserve(length);
    for (size_t i = 0; i < length; ++i)
        AppendUtf8(bytes, static_cast<uint32_t>(text[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
        FailWithError();
}

// Decodes one UTF-8 character; a malformed sequence reads as the replacement character.
int WideTextFile::GetChar()
{
    if (lookahead_ != END_OF_FILE) {
        int c = lookahead_;
        lookahead_ = END_OF_FILE;
        return c;
    }
    if (file_ == nullptr || writing_)
        return END_OF_FILE;
    int lead = std::getc(file_);
    if (lead == EOF)
        return END_OF_FILE;
    if (lead < 0x80)
        return lead;
    const int extra = Utf8ContinuationCount(static_cast<unsigned char>(lead));
    if (extra <= 0)
        return REPLACEMENT_CHARACTER;
    uint32_t code = static_cast<uint32_t>(lead) & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        int byte = std::getc(file_);
        if (byte == EOF || !IsUtf8Continuation(byte)) {
            if (byte != EOF)
                std::ungetc(byte, file_);
            return REPLACEMENT_CHARACTER;
        }
        code = (code << 6) | (static_cast<uint32_t>(byte) & 0x3Fu);
    }
    return IsShortestUtf8Scalar(code, extra) ? static_cast<int>(code) : REPLACEMENT_CHARACTER;
}

void WideTextFile::UngetChar(int c) { lookahead_ = c; }

bool WideTextFile::SkipWhiteSpace()
{
    int c = GetChar();
    while (c != END_OF_FILE && IsSeparator(c))
        c = GetChar();
    if (c == END_OF_FILE)
        return false;
    UngetChar(c);
    return true;
}

bool WideTextFile::ReadToken(WCHAR* token, size_t capacity)
{
    if (token == nullptr || capacity == 0)
        return false;
    token[0] = L'\0';
    if (hasPendingToken_) {
        hasPendingToken_ = false;
        size_t length = std::min(pendingToken_.size(), capacity - 1);
        pendingToken_.copy(token, length);
        token[length] = L'\0';
        return true;
    }
    if (!SkipWhiteSpace())
        return false;
    size_t length = 0;
    int c = GetChar();
    for (; c != END_OF_FILE && !IsSeparator(c); c = GetChar()) {
        if (length + 1 < capacity)
            token[length++] = static_cast<WCHAR>(c);
    }
    // The separator stays, so that the line the token ended is known.
    UngetChar(c);
    token[length] = L'\0';
    return true;
}

bool WideTextFile::ReadNumberToken(long long minimum, long long maximum, int base, long long& value)
{
    WCHAR token[NUMBER_TOKEN_LENGTH + 1];
    if (!ReadToken(token, sizeof token / sizeof token[0]))
        return false;
    WCHAR* end = nullptr;
    errno = 0;
    long long number = std::wcstoll(token, &end, base);
    if (end == token || *end != L'\0' || errno == ERANGE || number < minimum || number > maximum) {
        pendingToken_ = token;
        hasPendingToken_ = true;
        return false;
    }
    value = number;
    return true;
}

bool WideTextFile::ReadInt(int& value)
{
    long long number = 0;
    if (!ReadNumberToken(INT32_MIN, INT32_MAX, 0, number))
        return false;
    value = static_cast<int>(number);
    return true;
}

bool WideTextFile::ReadHex(uint32_t& value)
{
    long long number = 0;
    if (!ReadNumberToken(0, UINT32_MAX, 16, number))
        return false;
    value = static_cast<uint32_t>(number);
    return true;
}

bool WideTextFile::AtEnd() { return !hasPendingToken_ && !SkipWhiteSpace(); }

bool WideTextFile::TokenFollowsOnLine()
{
    if (hasPendingToken_)
        return true;
    int c = GetChar();
    while (c != END_OF_FILE && c != '\n' && IsSeparator(c))
        c = GetChar();
    UngetChar(c);
    return c != END_OF_FILE && c != '\n';
}

void WideTextFile::SkipRestOfLine()
{
    hasPendingToken_ = false;
    int c = GetChar();
    while (c != END_OF_FILE && c != '\n')
        c = GetChar();
}

bool WideTextFile::Close()
{
    if (file_ == nullptr)
        return false;
    bool written = true;
    if (writing_) {
        if (writeFailure_.empty() && (std::fflush(file_) != 0 || fsync(fileno(file_)) != 0))
            FailWithError();
        if (std::fclose(file_) != 0)
            FailWithError();
        if (writeFailure_.empty() && !ReplaceTarget())
            FailWithError();
        written = writeFailure_.empty();
        if (!written)
            unlink(newPath_.c_str());
        ReportRewrite(targetPath_, writeFailure_);
    } else {
        std::fclose(file_);
    }
    file_ = nullptr;
    writing_ = false;
    lookahead_ = END_OF_FILE;
    hasPendingToken_ = false;
    return written;
}

// Renames the new file over the old one, then syncs the folder so that the swap itself survives a
// power loss. The rename decides: once it is done the new file is in place, synced or not.
bool WideTextFile::ReplaceTarget()
{
    if (std::rename(newPath_.c_str(), targetPath_.c_str()) != 0)
        return false;
    const size_t slash = targetPath_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : targetPath_.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

// Keeps the first reason a rewrite failed for.
void WideTextFile::Fail(const std::string& reason)
{
    if (writeFailure_.empty())
        writeFailure_ = reason;
}

void WideTextFile::FailWithError() { Fail(std::strerror(errno)); }

// Drops an unfinished write: the old file stays as it was.
void WideTextFile::Discard()
{
    std::fclose(file_);
    unlink(newPath_.c_str());
    file_ = nullptr;
    writing_ = false;
}
