// AssetFile: whole-file reading of regular files only, never blocking on a FIFO or device.
// SPDX-FileCopyrightText: 2026 The Orbitrax developers
// SPDX-License-Identifier: Zlib
#include "platform/assets/AssetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool AssetFile::read(const char* path, std::size_t maxBytes, std::string& bytes,
                     std::string& reason)
{
    bytes.clear();
    // O_NONBLOCK makes opening a FIFO return at once; the type is checked on
    // the opened descriptor, so the file cannot be swapped after the check.
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::string("Couldn't open ") + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        reason = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        reason = "file of " + std::to_string(info.st_size) + " bytes is too large";
        return false;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, &bytes[done], bytes.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // A file that shrank while being read is taken as far as it went.
    bytes.resize(done);
    return true;
}
