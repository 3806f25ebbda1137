// Caps the size any file of this process may grow to for one scope, the way a full disk
// refuses to grow one, so tests can make writes fail at a chosen point.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace platform::testing {

class FileSizeCap {
 public:
  explicit FileSizeCap(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    // Beyond the cap the kernel sends SIGXFSZ, which would end the test; ignored, the write
    // fails with EFBIG instead.
    savedHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &capped);
  }
  ~FileSizeCap() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, savedHandler_);
  }
  FileSizeCap(const FileSizeCap&) = delete;
  FileSizeCap& operator=(const FileSizeCap&) = delete;

 private:
  rlimit saved_{};
  sighandler_t savedHandler_ = SIG_DFL;
};

}  // namespace platform::testing
