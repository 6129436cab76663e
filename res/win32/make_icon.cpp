// vorlane-make-windows-icon FILE: writes the program icon as a Windows icon
// file (.ico), 32 by 32 and 16 by 16 pixels, both in 32-bit colour with
// alpha, from the XPM picture that the Qt back end shows.
// vorlane-make-windows-icon --check FILE: exits 1 when FILE differs from
// what it would write, so that the committed icon cannot drift from the XPM.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

#include "res/app_icon.xpm"

struct Rgba {
  std::uint8_t red, green, blue, alpha;
};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // rows from the top
  const Rgba& at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Rgba ParseColour(const std::string& value) {
  if (value == "None") return {0, 0, 0, 0};
  const unsigned long rgb = std::stoul(value.substr(1), nullptr, 16);
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), 255};
}

// The XPM's header, colour table ("<key> c <colour>") and rows.
Picture ParseXpm(const char* const* xpm) {
  Picture picture;
  int colours = 0;
  int charsPerPixel = 0;
  std::istringstream(xpm[0]) >> picture.width >> picture.height >> colours >> charsPerPixel;
  std::map<std::string, Rgba> table;
  for (int i = 1; i <= colours; ++i) {
    const std::string line = xpm[i];
    table[line.substr(0, static_cast<std::size_t>(charsPerPixel))] =
        ParseColour(line.substr(line.rfind(' ') + 1));
  }
  for (int y = 0; y < picture.height; ++y) {
    const std::string row = xpm[1 + colours + y];
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.push_back(
          table.at(row.substr(static_cast<std::size_t>(x * charsPerPixel), static_cast<std::size_t>(charsPerPixel))));
    }
  }
  return picture;
}

// Half the size, each pixel the alpha-weighted mean of a 2 by 2 square.
Picture Halve(const Picture& picture) {
  Picture half;
  half.width = picture.width / 2;
  half.height = picture.height / 2;
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      unsigned red = 0, green = 0, blue = 0, alpha = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const Rgba& p = picture.at(2 * x + dx, 2 * y + dy);
          red += p.red * p.alpha;
          green += p.green * p.alpha;
          blue += p.blue * p.alpha;
          alpha += p.alpha;
        }
      }
      const auto mean = [alpha](unsigned sum) {
        return static_cast<std::uint8_t>(alpha ? (sum + alpha / 2) / alpha : 0);
      };
      half.pixels.push_back({mean(red), mean(green), mean(blue), static_cast<std::uint8_t>((alpha + 2) / 4)});
    }
  }
  return half;
}

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8 & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// One image as a DIB: the header (twice the height, for the mask), the
// colour rows from the bottom in BGRA, then the AND mask, 1 for transparent,
// each row padded to 32 bits.
std::string Dib(const Picture& picture) {
  std::string dib;
  const int maskRowBytes = (picture.width + 31) / 32 * 4;
  Put32(dib, 40);
  Put32(dib, static_cast<std::uint32_t>(picture.width));
  Put32(dib, static_cast<std::uint32_t>(picture.height * 2));
  Put16(dib, 1);   // planes
  Put16(dib, 32);  // bits per pixel
  Put32(dib, 0);   // no compression
  Put32(dib, static_cast<std::uint32_t>(picture.width * picture.height * 4 + maskRowBytes * picture.height));
  for (int i = 0; i < 4; ++i) Put32(dib, 0);
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const Rgba& p = picture.at(x, y);
      dib += static_cast<char>(p.blue);
      dib += static_cast<char>(p.green);
      dib += static_cast<char>(p.red);
      dib += static_cast<char>(p.alpha);
    }
  }
  for (int y = picture.height - 1; y >= 0; --y) {
    std::string row(static_cast<std::size_t>(maskRowBytes), '\0');
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y).alpha == 0) row[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    dib += row;
  }
  return dib;
}

std::string IconFile(const std::vector<Picture>& pictures) {
  std::string file;
  Put16(file, 0);
  Put16(file, 1);  // an icon
  Put16(file, static_cast<unsigned>(pictures.size()));
  std::vector<std::string> dibs;
  std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(pictures.size());
  for (const Picture& picture : pictures) {
    dibs.push_back(Dib(picture));
    file += static_cast<char>(picture.width);
    file += static_cast<char>(picture.height);
    file += '\0';  // no palette
    file += '\0';
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, static_cast<std::uint32_t>(dibs.back().size()));
    Put32(file, offset);
    offset += static_cast<std::uint32_t>(dibs.back().size());
  }
  for (const std::string& dib : dibs) file += dib;
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fputs("usage: vorlane-make-windows-icon [--check] FILE\n", stderr);
    return 2;
  }
  const char* path = argv[argc - 1];
  const Picture large = ParseXpm(kAppIconXpm);
  const std::string icon = IconFile({large, Halve(large)});
  if (check) {
    std::ifstream committed(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(committed), std::istreambuf_iterator<char>()};
    if (bytes == icon) return 0;
    std::fprintf(stderr, "%s is not the icon of res/app_icon.xpm: run tools/make-windows-icon.sh\n", path);
    return 1;
  }
  std::ofstream out(path, std::ios::binary);
  out << icon;
  return out.good() ? 0 : 1;
}
