/*
 * Prepares Windows Imaging Component decoders over picture bytes in memory. Each thread gets its
 * own COM initialisation and imaging factory at first use; opening a decoder takes that factory,
 * wraps the data in a stream and has the decoder for the requested container read from it.
 */
#include "graphics/win32/wic.h"

#include <objbase.h>

#include <climits>
#include <cstdio>
#include <string>

namespace taliro::graphics::wic {
namespace {

// COM for the calling thread. A thread that already runs COM in the other apartment model keeps it; the
// factory is free-threaded and works in either.
struct ComForThisThread {
  ComForThisThread() : result(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComForThisThread() {
    // Success includes finding COM already initialised in the same model, which must be balanced
    // too; a call refused for a different model must not be.
    if (SUCCEEDED(result)) CoUninitialize();
  }
  HRESULT result;
};

// The member order matters: com is constructed before factory and destroyed after it, so COM is
// still running when the factory pointer's destructor runs.
struct ThreadFactory {
  ComForThisThread com;
  ComPointer<IWICImagingFactory> factory;
};

}  // namespace

IWICImagingFactory* factory() {
  thread_local ThreadFactory state;
  // A failed creation leaves the pointer null, so the next call on this thread tries again.
  if (!state.factory) {
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(state.factory.put()));
  }
  return state.factory.get();
}

Error failure(const char* step, HRESULT result) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(result));
  return makeError(std::string(step) + " failed (0x" + code + ")");
}

// The stream refers to the caller's bytes without copying them, so data must outlive the returned
// decoder.
Result<ComPointer<IWICBitmapDecoder>> openDecoder(std::span<const std::uint8_t> data, const GUID& container) {
  IWICImagingFactory* imaging = factory();
  if (imaging == nullptr) return makeError("the Windows Imaging Component is not available");
  if (data.size() > UINT_MAX) return makeError("picture data too large");
  ComPointer<IWICStream> stream;
  HRESULT result = imaging->CreateStream(stream.put());
  if (FAILED(result)) return failure("creating a stream", result);
  // The stream only reads the bytes it is given.
  result = stream->InitializeFromMemory(const_cast<BYTE*>(data.data()), static_cast<DWORD>(data.size()));
  if (FAILED(result)) return failure("reading from memory", result);
  ComPointer<IWICBitmapDecoder> decoder;
  result = imaging->CreateDecoder(container, nullptr, decoder.put());
  if (FAILED(result)) return failure("creating the decoder", result);
  result = decoder->Initialize(stream.get(), WICDecodeMetadataCacheOnDemand);
  if (FAILED(result)) return failure("reading the header", result);
  return decoder;
}

}  // namespace taliro::graphics::wic
