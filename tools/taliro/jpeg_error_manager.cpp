/*
 * Turns libjpeg's fatal errors into a jump and its warnings into a flag, with the text of either
 * left in one message buffer.
 */
#include "taliro/jpeg_error_manager.h"

namespace taliro::tools {
namespace {

JpegErrorManager& managerOf(j_common_ptr info) {
  // Works because base is the first member of JpegErrorManager, so both share one address.
  return *reinterpret_cast<JpegErrorManager*>(info->err);
}

[[noreturn]] void jumpOnError(j_common_ptr info) {
  JpegErrorManager& manager = managerOf(info);
  info->err->format_message(info, manager.message);
  std::longjmp(manager.jump, 1);
}

void noteWarning(j_common_ptr info, int level) {
  // Level -1 is a warning; higher levels are trace output.
  JpegErrorManager& manager = managerOf(info);
  // Only the first warning is kept; later ones would overwrite its message.
  if (level >= 0 || manager.warned) return;
  manager.warned = true;
  info->err->format_message(info, manager.message);
}

}  // namespace

jpeg_error_mgr* installJpegErrorManager(JpegErrorManager& manager) {
  jpeg_error_mgr* base = jpeg_std_error(&manager.base);
  base->error_exit = jumpOnError;
  base->emit_message = noteWarning;
  return base;
}

}  // namespace taliro::tools
