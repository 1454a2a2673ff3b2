// SPDX-License-Identifier: GPL-3.0-or-later
// Converts console fonts (PSF 1 or 2, 8 x 16, with a Unicode table) into the
// window's glyph table: every code page 737 code is looked up through its
// Unicode character in the fonts in the order given, so the first font
// supplies what it has and the next ones only what it lacks.
//
//   mkfont OUTPUT.cpp FONT.psf [MORE.psf ...]
//
// The output is a C++ source defining platform::kCp737Glyphs. A code that no
// font has a glyph for is an error: the window never shows a made-up glyph.
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp737.h"

namespace {

struct Font {
  std::string name;
  std::vector<std::array<uint8_t, 16>> glyphs;
  std::map<char32_t, size_t> byCharacter;  // the first glyph listing each character
};

uint32_t le32(const std::string& d, size_t at) {
  if (at + 4 > d.size()) throw std::runtime_error("truncated header");
  return static_cast<uint32_t>(static_cast<uint8_t>(d[at])) | static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3])) << 24;
}

void readGlyphs(Font& f, const std::string& d, size_t at, size_t count, size_t bytesPerGlyph) {
  if (bytesPerGlyph != 16) throw std::runtime_error("not an 8 x 16 font");
  if (at + count * bytesPerGlyph > d.size()) throw std::runtime_error("truncated glyphs");
  f.glyphs.resize(count);
  for (size_t g = 0; g < count; ++g)
    for (size_t r = 0; r < 16; ++r) f.glyphs[g][r] = static_cast<uint8_t>(d[at + g * 16 + r]);
}

// PSF 1: 16-bit little-endian characters, 0xFFFF ends a glyph's list, 0xFFFE
// begins its sequences (combining forms, not used here).
void readPsf1Table(Font& f, const std::string& d, size_t at) {
  size_t glyph = 0;
  bool sequences = false;
  for (; at + 1 < d.size() && glyph < f.glyphs.size(); at += 2) {
    unsigned u = static_cast<uint8_t>(d[at]) | static_cast<unsigned>(static_cast<uint8_t>(d[at + 1])) << 8;
    if (u == 0xFFFF) {
      ++glyph;
      sequences = false;
    } else if (u == 0xFFFE) {
      sequences = true;
    } else if (!sequences) {
      f.byCharacter.emplace(static_cast<char32_t>(u), glyph);
    }
  }
}

// PSF 2: UTF-8 characters, 0xFF ends a glyph's list, 0xFE begins its
// sequences.
void readPsf2Table(Font& f, const std::string& d, size_t at) {
  size_t glyph = 0;
  bool sequences = false;
  std::string_view rest(d);
  rest.remove_prefix(at);
  while (!rest.empty() && glyph < f.glyphs.size()) {
    auto b = static_cast<uint8_t>(rest.front());
    if (b == 0xFF || b == 0xFE) {
      if (b == 0xFF) ++glyph;
      sequences = b == 0xFE;
      rest.remove_prefix(1);
      continue;
    }
    auto cp = platform::decodeUtf8(rest);
    if (!cp) throw std::runtime_error("malformed Unicode table");
    if (!sequences) f.byCharacter.emplace(*cp, glyph);
  }
}

Font readFont(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error(path + ": cannot be read");
  std::string d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Font f;
  f.name = path.substr(path.find_last_of('/') + 1);
  try {
    if (d.size() >= 4 && static_cast<uint8_t>(d[0]) == 0x36 && static_cast<uint8_t>(d[1]) == 0x04) {
      auto mode = static_cast<uint8_t>(d[2]);
      readGlyphs(f, d, 4, (mode & 1) ? 512 : 256, static_cast<uint8_t>(d[3]));
      if (!(mode & 6)) throw std::runtime_error("no Unicode table");
      readPsf1Table(f, d, 4 + f.glyphs.size() * 16);
    } else if (d.size() >= 32 && le32(d, 0) == 0x864AB572u) {
      uint32_t header = le32(d, 8), flags = le32(d, 12), count = le32(d, 16), bytes = le32(d, 20);
      if (le32(d, 24) != 16 || le32(d, 28) != 8) throw std::runtime_error("not an 8 x 16 font");
      if (count > 65536) throw std::runtime_error("too many glyphs");
      readGlyphs(f, d, header, count, bytes);
      if (!(flags & 1)) throw std::runtime_error("no Unicode table");
      readPsf2Table(f, d, header + static_cast<size_t>(count) * bytes);
    } else {
      throw std::runtime_error("not a PSF font");
    }
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(path + ": " + e.what());
  }
  return f;
}

// The console fonts list a few PC glyphs under a neighbouring character:
// the pointers of codes 16 and 17 as the black triangles.
std::vector<char32_t> spellings(char32_t u) {
  switch (u) {
    case U'\u25BA': return {u, U'\u25B6'};  // ►, ▶
    case U'\u25C4': return {u, U'\u25C0'};  // ◄, ◀
    default: return {u};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: mkfont OUTPUT.cpp FONT.psf [MORE.psf ...]\n");
    return 2;
  }
  try {
    std::vector<Font> fonts;
    for (int i = 2; i < argc; ++i) fonts.push_back(readFont(argv[i]));
    std::ostringstream out;
    out << "// Generated by mkfont from";
    for (const Font& f : fonts) out << ' ' << f.name;
    out << ": the window's glyph for every code page 737 code.\n"
        << "#include \"platform/raster/font.h\"\n\nnamespace platform {\n\n"
        << "const std::array<FontGlyph, 256> kCp737Glyphs = {{\n";
    std::string missing;
    for (int code = 0; code < 256; ++code) {
      char32_t u = platform::cp737ToUnicode(static_cast<uint8_t>(code));
      const Font* from = nullptr;
      const std::array<uint8_t, 16>* glyph = nullptr;
      for (const Font& f : fonts) {
        for (char32_t s : spellings(u)) {
          auto it = f.byCharacter.find(s);
          if (it != f.byCharacter.end()) {
            glyph = &f.glyphs[it->second];
            break;
          }
        }
        if (glyph) {
          from = &f;
          break;
        }
      }
      if (!glyph) {
        char name[16];
        std::snprintf(name, sizeof name, " %02X (U+%04X)", code, static_cast<unsigned>(u));
        missing += name;
        continue;
      }
      out << "    {{";
      for (int r = 0; r < 16; ++r) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%s0x%02X", r ? ", " : "", (*glyph)[static_cast<size_t>(r)]);
        out << hex;
      }
      char note[64];
      std::snprintf(note, sizeof note, "}},  // %02X U+%04X ", code, static_cast<unsigned>(u));
      out << note << from->name << '\n';
    }
    if (!missing.empty()) {
      std::fprintf(stderr, "mkfont: no font has a glyph for the codes%s\n", missing.c_str());
      return 1;
    }
    out << "}};\n\n}  // namespace platform\n";
    std::ofstream file(argv[1], std::ios::binary);
    file << out.str();
    if (!file.flush()) throw std::runtime_error(std::string(argv[1]) + ": cannot be written");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mkfont: %s\n", e.what());
    return 1;
  }
  return 0;
}
