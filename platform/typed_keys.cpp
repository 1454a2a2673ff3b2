// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/typed_keys.h"

#include "platform/cp737.h"

namespace platform {
namespace {

// Greek characters a keyboard or input method may send in a form other than
// the one code page 737 holds: the polytonic "oxia" accents (the same letters
// as the tonos ones), the Greek question mark and ano teleia, the micro sign;
// and the two letters with both diaeresis and accent, which the code page
// lacks, as the same letters with the diaeresis alone.
char32_t canonicalGreek(char32_t c) {
  switch (c) {
    case U'\u1F71': return U'ά';
    case U'\u1F73': return U'έ';
    case U'\u1F75': return U'ή';
    case U'\u1F77': return U'ί';
    case U'\u1F79': return U'ό';
    case U'\u1F7B': return U'ύ';
    case U'\u1F7D': return U'ώ';
    case U'\u1FBB': return U'Ά';
    case U'\u1FC9': return U'Έ';
    case U'\u1FCB': return U'Ή';
    case U'\u1FDB': return U'Ί';
    case U'\u1FF9': return U'Ό';
    case U'\u1FEB': return U'Ύ';
    case U'\u1FFB': return U'Ώ';
    case U'\u0390': case U'\u1FD3': return U'ϊ';
    case U'\u03B0': case U'\u1FE3': return U'ϋ';
    case U'\u037E': return U';';
    case U'\u0387': return U'·';
    case U'\u00B5': return U'μ';
    default: return c;
  }
}

}  // namespace

std::optional<Key> characterKey(char32_t c) {
  if (c == 127 || c == 8) return keys::backspace;
  if (c == '\n' || c == '\r') return keys::enter;
  if (c == 0) return std::nullopt;
  if (c < 127) return static_cast<Key>(c);
  auto byte = unicodeToCp737(canonicalGreek(c));
  if (!byte) return std::nullopt;
  return static_cast<Key>(*byte);
}

}  // namespace platform
