/*
 * Turns a failed stat or a file type into a short phrase for the player, with the system's own
 * wording for error codes that have no phrase here.
 */
#include "Common/FileReason.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

std::string FileReason::ofError(int error) {
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
        return "no permission to read it or to reach its folder";
    case ENAMETOOLONG:
        return "the path is too long";
    case ELOOP:
        return "the path runs into a loop of symbolic links";
    case ENOTDIR:
        return "a part of the path is not a folder";
    default:
        return std::strerror(error);
    }
}

std::string FileReason::whyNotARegularFile(const std::string& filename) {
    struct stat target;
    if (::stat(filename.c_str(), &target) != 0) {
        // Kept before lstat below, which may overwrite errno.
        const int error = errno;
        struct stat link;
        // stat follows links, so a dangling link gives ENOENT just as an absent name does; lstat
        // looks at the link itself and tells them apart.
        if (error == ENOENT && ::lstat(filename.c_str(), &link) == 0)
            return "a symbolic link to nothing";
        return ofError(error);
    }
    if (S_ISREG(target.st_mode))
        return "";
    if (S_ISDIR(target.st_mode))
        return "a folder, not a file";
    if (S_ISFIFO(target.st_mode))
        return "a named pipe, not a file";
    if (S_ISCHR(target.st_mode) || S_ISBLK(target.st_mode))
        return "a device, not a file";
    if (S_ISSOCK(target.st_mode))
        return "a socket, not a file";
    return "not a regular file";
}
