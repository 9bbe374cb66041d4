#pragma once
// The sync or the close of a whole file fails (EIO) while the guard lives, as a network file system
// reports a late write error.
#include "text/text_file.hpp"

#include <cerrno>
#include <unistd.h>

namespace corvane_test {

class LateWriteError {
public:
    explicit LateWriteError(bool atClose) : saved_(corvane::WholeFile::lastingCalls())
    {
        if (atClose) {
            corvane::WholeFile::lastingCalls().close = [](int fd) {
                ::close(fd);
                errno = EIO;
                return -1;
            };
        } else {
            corvane::WholeFile::lastingCalls().sync = [](int) {
                errno = EIO;
                return -1;
            };
        }
    }
    ~LateWriteError() { corvane::WholeFile::lastingCalls() = saved_; }
    LateWriteError(const LateWriteError&) = delete;
    LateWriteError& operator=(const LateWriteError&) = delete;

private:
    corvane::WholeFile::LastingCalls saved_;
};

}  // namespace corvane_test
