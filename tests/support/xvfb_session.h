#pragma once
// A private X server for one test process: Xvfb on a display it picks itself (-displayfd), stopped when
// the session ends. DISPLAY is set for the process and its children while the session lives.
#include <sys/types.h>

#include <string>

namespace taliro::test {

class XvfbSession {
 public:
  XvfbSession(int width = 1280, int height = 1024, int depth = 24);
  ~XvfbSession();
  XvfbSession(const XvfbSession&) = delete;
  XvfbSession& operator=(const XvfbSession&) = delete;

  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace taliro::test
