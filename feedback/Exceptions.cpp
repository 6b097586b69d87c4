/*
 * Turns a system error number into the user's text; a code outside the groups keeps its number, as
 * in "I/O error 5".
 */
#include "feedback/Exceptions.h"

#include <cerrno>

std::string InOutError::TextFor(int code) {
    switch (code) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
        return "File access denied";
    case ENOSPC:
    case EDQUOT:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(code);
    }
}
