#pragma once
// The libjpeg error manager of the tool: errors jump back to the setjmp of the call that started the
// work (libjpeg's default would exit the process); warnings are remembered so a caller can refuse a
// damaged file. Only trivially destructible objects may live between setjmp and the jump.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace taliro::tools {

struct JpegErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool warned = false;
  char message[JMSG_LENGTH_MAX] = {};
};

// Installs the manager on info's error field.
jpeg_error_mgr* installJpegErrorManager(JpegErrorManager& manager);

}  // namespace taliro::tools
