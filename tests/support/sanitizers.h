#pragma once
// Whether this test program runs under a sanitizer that reserves large parts of the address space, which
// tests that cap the address space must know.
namespace taliro::test {

constexpr bool underSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

}  // namespace taliro::test
