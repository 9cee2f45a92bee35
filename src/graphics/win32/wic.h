#pragma once
// The Windows Imaging Component, as the JPEG and GIF decoders of the Windows build use it: this thread's
// factory, and a decoder over picture bytes in memory. COM pointers are owned by ComPointer.
#include <wincodec.h>

#include <cstdint>
#include <span>
#include <utility>

#include "platform/result.h"

namespace taliro::graphics::wic {

template <class Interface>
class ComPointer {
 public:
  ComPointer() = default;
  ~ComPointer() { reset(); }
  ComPointer(ComPointer&& other) noexcept : pointer_(std::exchange(other.pointer_, nullptr)) {}
  ComPointer& operator=(ComPointer&& other) noexcept {
    if (this != &other) {
      reset();
      pointer_ = std::exchange(other.pointer_, nullptr);
    }
    return *this;
  }
  ComPointer(const ComPointer&) = delete;
  ComPointer& operator=(const ComPointer&) = delete;

  Interface* get() const { return pointer_; }
  Interface* operator->() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }
  // For the calls that hand out a new reference.
  Interface** put() {
    reset();
    return &pointer_;
  }
  void reset() {
    if (pointer_ != nullptr) pointer_->Release();
    pointer_ = nullptr;
  }

 private:
  Interface* pointer_ = nullptr;
};

// This thread's imaging factory, made at first use (COM is started for the thread when it is not yet);
// nullptr when the component is not there.
IWICImagingFactory* factory();

// A decoder of the given container format (GUID_ContainerFormatJpeg, GUID_ContainerFormatGif) over data,
// which must stay alive as long as the decoder.
Result<ComPointer<IWICBitmapDecoder>> openDecoder(std::span<const std::uint8_t> data, const GUID& container);

// The text of a failed call, for the error a decoder returns.
Error failure(const char* step, HRESULT result);

}  // namespace taliro::graphics::wic
