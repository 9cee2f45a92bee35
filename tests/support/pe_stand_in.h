#pragma once
// A stand-in for a Windows player: a PE32 image with headers and one section of raw data, optionally
// signed (a certificate table behind the section), and nothing that would run.
#include <cstddef>
#include <string>

namespace taliro::test {

struct PeStandIn {
  std::string bytes;
  std::size_t imageEnd = 0;  // where a recording behind it begins
};

PeStandIn peStandIn(bool withCertificate);

}  // namespace taliro::test
