#pragma once
// The host name the link label shows for the site's address, worked out at build time: a
// Cyrillic domain is written in SITE in its ASCII form (xn--80aswg.xn--p1ai), and each such
// label is decoded from Punycode (RFC 3492) and shown in Cyrillic, «сайт.рф», where
// Windows-1251 holds every letter of it; a label it cannot hold, or a damaged one, is shown
// as written. The bytes are those of the build's narrow literals: Windows-1251 in the
// program, UTF-8 in the host tools and the web page, which then show the same letters. No
// Windows header.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace site_host {

// The narrow literals' encoding: one byte for a Cyrillic letter in Windows-1251.
inline constexpr bool kWindows1251 = sizeof("Я") == 2;

inline constexpr std::size_t kMaxLabel = 63;  // a DNS label's longest
inline constexpr std::size_t kMaxShown = 512;

// The Windows-1251 byte of a code point outside ASCII, or 0 where the code page has none: the
// Russian alphabet with Ё and ё, and the other Cyrillic letters of the code page.
constexpr unsigned char Windows1251Byte(char32_t c) {
  if (c >= 0x410 && c <= 0x44F) return static_cast<unsigned char>(0xC0 + (c - 0x410));
  struct Pair {
    char32_t point;
    unsigned char byte;
  };
  constexpr Pair kOthers[] = {{0x401, 0xA8}, {0x451, 0xB8}, {0x402, 0x80}, {0x403, 0x81},
                              {0x453, 0x83}, {0x409, 0x8A}, {0x40A, 0x8C}, {0x40C, 0x8D},
                              {0x40B, 0x8E}, {0x40F, 0x8F}, {0x452, 0x90}, {0x459, 0x9A},
                              {0x45A, 0x9C}, {0x45C, 0x9D}, {0x45B, 0x9E}, {0x45F, 0x9F},
                              {0x40E, 0xA1}, {0x45E, 0xA2}, {0x408, 0xA3}, {0x490, 0xA5},
                              {0x404, 0xAA}, {0x407, 0xAF}, {0x406, 0xB2}, {0x456, 0xB3},
                              {0x491, 0xB4}, {0x454, 0xBA}, {0x458, 0xBC}, {0x405, 0xBD},
                              {0x455, 0xBE}, {0x457, 0xBF}};
  for (const Pair& p : kOthers) {
    if (p.point == c) return p.byte;
  }
  return 0;
}

struct Label {
  std::array<char32_t, kMaxLabel> points{};
  std::size_t length = 0;
};

// Punycode's digit of a character, or -1.
constexpr int Digit(char c) {
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '0' && c <= '9') return c - '0' + 26;
  return -1;
}

// RFC 3492's decoding of the part after "xn--"; false for a damaged one.
constexpr bool DecodePunycode(std::string_view in, Label& out) {
  constexpr std::uint64_t kBase = 36, kTMin = 1, kTMax = 26, kSkew = 38, kDamp = 700;
  std::uint64_t n = 128, i = 0, bias = 72;
  std::size_t pos = 0;
  const std::size_t basic = in.rfind('-');
  if (basic != std::string_view::npos) {
    if (basic > kMaxLabel) return false;
    for (std::size_t j = 0; j < basic; ++j) {
      if (static_cast<unsigned char>(in[j]) >= 0x80) return false;
      out.points[out.length++] = static_cast<char32_t>(in[j]);
    }
    pos = basic + 1;
  }
  while (pos < in.size()) {
    const std::uint64_t old = i;
    std::uint64_t w = 1;
    for (std::uint64_t k = kBase;; k += kBase) {
      if (pos >= in.size()) return false;
      const int digit = Digit(in[pos++]);
      if (digit < 0) return false;
      i += static_cast<std::uint64_t>(digit) * w;
      if (i > 0x10FFFF * (kMaxLabel + 1)) return false;
      const std::uint64_t t = k <= bias ? kTMin : k >= bias + kTMax ? kTMax : k - bias;
      if (static_cast<std::uint64_t>(digit) < t) break;
      w *= kBase - t;
      if (w > 0x10FFFF * (kMaxLabel + 1)) return false;
    }
    const std::uint64_t count = out.length + 1;
    std::uint64_t delta = old == 0 ? (i - old) / kDamp : (i - old) / 2;
    delta += delta / count;
    std::uint64_t k = 0;
    while (delta > ((kBase - kTMin) * kTMax) / 2) {
      delta /= kBase - kTMin;
      k += kBase;
    }
    bias = k + (kBase - kTMin + 1) * delta / (delta + kSkew);
    n += i / count;
    i %= count;
    if (n > 0x10FFFF || out.length == kMaxLabel) return false;
    for (std::size_t j = out.length; j > i; --j) out.points[j] = out.points[j - 1];
    out.points[i] = static_cast<char32_t>(n);
    ++out.length;
    ++i;
  }
  return true;
}

struct Shown {
  std::array<char, kMaxShown> bytes{};
  std::size_t length = 0;
  constexpr void Add(char c) {
    if (length < bytes.size()) bytes[length++] = c;
  }
  constexpr std::string_view View() const { return {bytes.data(), length}; }
};

// Appends a decoded label in the build's encoding; false, appending nothing, when
// Windows-1251 lacks one of its letters.
constexpr bool AddDecoded(const Label& label, Shown& shown) {
  for (std::size_t j = 0; j < label.length; ++j) {
    if (label.points[j] >= 0x80 && Windows1251Byte(label.points[j]) == 0) return false;
  }
  for (std::size_t j = 0; j < label.length; ++j) {
    const char32_t c = label.points[j];
    if (c < 0x80) {
      shown.Add(static_cast<char>(c));
    } else if (kWindows1251) {
      shown.Add(static_cast<char>(Windows1251Byte(c)));
    } else {
      shown.Add(static_cast<char>(0xC0 | (c >> 6)));
      shown.Add(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return true;
}

constexpr bool IsAceLabel(std::string_view label) {
  return label.size() > 4 && (label[0] == 'x' || label[0] == 'X') &&
         (label[1] == 'n' || label[1] == 'N') && label[2] == '-' && label[3] == '-';
}

// The host of an address (from after "://" to the first "/"), each xn-- label decoded where
// it can be shown.
constexpr Shown ShownHost(std::string_view address) {
  const std::size_t scheme = address.find("://");
  std::string_view host = scheme == std::string_view::npos ? address : address.substr(scheme + 3);
  host = host.substr(0, host.find('/'));
  Shown shown;
  while (true) {
    const std::size_t dot = host.find('.');
    const std::string_view label = host.substr(0, dot);
    Label decoded;
    const bool done = IsAceLabel(label) && DecodePunycode(label.substr(4), decoded) &&
                      AddDecoded(decoded, shown);
    if (!done) {
      for (const char c : label) shown.Add(c);
    }
    if (dot == std::string_view::npos) break;
    shown.Add('.');
    host = host.substr(dot + 1);
  }
  return shown;
}

}  // namespace site_host
