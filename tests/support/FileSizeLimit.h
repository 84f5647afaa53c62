// A disk that takes no more bytes, for as long as the object lives: a
// file-size limit on this process, with SIGXFSZ ignored, so that every write
// reaching past `bytes` into a regular file fails (EFBIG) as it would on a
// full disk. Needs no mount and no privilege, and works in a private network
// namespace; the old limit and signal action come back at the end.
#pragma once

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace testing_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        EXPECT_EQ(::sigaction(SIGXFSZ, &ignore, &oldAction_), 0);
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &oldLimit_), 0);
        rlimit limit = oldLimit_;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
};

} // namespace testing_support
