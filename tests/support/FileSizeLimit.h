#pragma once
#include <csignal>
#include <sys/resource.h>

// A disk that takes no more bytes, for the files the program writes itself
// (FailingDisk reaches only the database engine's files): while a limit is
// set, every write of this process that would make a file longer than the
// limit fails as a full disk fails (EFBIG), and SIGXFSZ, which would end the
// process, is ignored. Lift() gives the room back at once, as a user freeing
// space while a box is open; the destructor gives it back however the test
// ends, so no limit outlives its holder.
//
//   FileSizeLimit full;
//   full.Set(0);                                   // from here, no byte more
//   user.Menu("Strumenti > Opzioni...");
//   dialogs.onMessage([&](const auto&) { full.Lift(); });
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &before_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        Lift();
        std::signal(SIGXFSZ, previous_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Set(rlim_t bytes) {
        rlimit lowered = before_;
        lowered.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &lowered);
    }
    void Lift() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
    void (*previous_)(int) = SIG_DFL;
};
