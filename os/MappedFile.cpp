/*
 * Opens a regular file, maps all of it read-only and keeps descriptor, view and size together
 * until Close, which also cleans up after each failed step of Open.
 */
#include "os/MappedFile.h"

#include "os/KitStatus.h"
#include "os/ModuleFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::~MappedFile() { Close(); }

HRESULT MappedFile::Open(const WCHAR* path)
{
    Close();
    if (path == nullptr)
        return E_INVALIDARG;
    fileHandle = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    if (fileHandle < 0 || fstat(fileHandle, &status) != 0 || !S_ISREG(status.st_mode)) {
        Close();
        return KIT_E_FILE_NOT_FOUND;
    }
    size = static_cast<size_t>(status.st_size);
    // mmap rejects a length of zero, so an empty file succeeds with a null view.
    if (size == 0)
        return S_OK;
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fileHandle, 0);
    if (mapped == MAP_FAILED) {
        Close();
        return E_OUTOFMEMORY;
    }
    view = static_cast<const uint8_t*>(mapped);
    return S_OK;
}

// Resetting the fields makes a second call do nothing.
void MappedFile::Close()
{
    if (view != nullptr)
        munmap(const_cast<uint8_t*>(view), size);
    if (fileHandle >= 0)
        ::close(fileHandle);
    fileHandle = -1;
    view = nullptr;
    size = 0;
}
