#pragma once
// The link label's text, built from the file SITE at the sources' root, which names the
// author's site once for the program and every package: the site's host name as it is shown
// (a Cyrillic domain in Cyrillic, app/site_host.h), ";", its address. The header needs no Windows header; every build of the program's code has the
// sources' root on its include path.

#include <array>
#include <cstddef>

#include "app/site_host.h"

namespace link_label_text {

inline constexpr char kAddress[] =
#include "SITE"
    ;

constexpr std::size_t Length(const char* text) {
  std::size_t n = 0;
  while (text[n]) ++n;
  return n;
}

inline constexpr std::size_t kAddressLength = Length(kAddress);

// The host name runs from after "://" to the first "/" or the end.
constexpr std::size_t HostBegin() {
  for (std::size_t i = 0; i + 2 < kAddressLength; ++i) {
    if (kAddress[i] == ':' && kAddress[i + 1] == '/' && kAddress[i + 2] == '/') return i + 3;
  }
  return kAddressLength;
}
constexpr std::size_t HostEnd() {
  std::size_t i = HostBegin();
  while (i < kAddressLength && kAddress[i] != '/') ++i;
  return i;
}

constexpr bool IsSiteAddress() {
  const std::size_t begin = HostBegin();
  if (HostEnd() == begin) return false;
  if (kAddressLength < 8) return false;
  const bool https = kAddress[4] == 's';
  const char* scheme = https ? "https://" : "http://";
  for (std::size_t i = 0; i < begin; ++i) {
    if (kAddress[i] != scheme[i]) return false;
  }
  for (std::size_t i = 0; i < kAddressLength; ++i) {
    if (kAddress[i] <= ' ' || kAddress[i] > '~' || kAddress[i] == ';') return false;
  }
  return true;
}
static_assert(IsSiteAddress(), "SITE must hold one http:// or https:// address in ASCII");

inline constexpr site_host::Shown kShownHost = site_host::ShownHost(kAddress);
static_assert(kShownHost.length > 0 && kShownHost.length < site_host::kMaxShown);
inline constexpr std::size_t kTextLength = kShownHost.length + 1 + kAddressLength;

constexpr std::array<char, kTextLength + 1> Text() {
  std::array<char, kTextLength + 1> text{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kShownHost.length; ++i) text[n++] = kShownHost.bytes[i];
  text[n++] = ';';
  for (std::size_t i = 0; i < kAddressLength; ++i) text[n++] = kAddress[i];
  return text;
}

inline constexpr std::array<char, kTextLength + 1> kText = Text();

}  // namespace link_label_text
