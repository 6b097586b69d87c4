#pragma once
// What a call raises, as text, for the checks on failures: the program's Error, any of its exceptions,
// and a write that fails part way as on a full disk.

#include <sys/resource.h>

#include <csignal>
#include <string>

#include "feedback/Exceptions.h"
#include "feedback/Messages.h"

// The message text of the Error that call raises, or a note that it raised none.
template <typename Call> std::string ErrorText(Call&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.Message();
    }
    return "(no Error raised)";
}

// The message of the Exception that call raises, or a note that it raised none.
template <typename Call> std::string FailureText(Call&& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

// The message of what call raises while a file may grow to at most `bytes`: writes beyond fail part
// way, as on a full disk.
template <typename Call> std::string FailureTextWithFileLimit(rlim_t bytes, Call&& call) {
    rlimit saved{};
    if (getrlimit(RLIMIT_FSIZE, &saved) != 0)
        return "(no file size limit)";
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = bytes;
    std::string message = setrlimit(RLIMIT_FSIZE, &limited) == 0 ? FailureText(call) : "(no file size limit)";
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    return message;
}
