// Draws the game's icon: a surfaced submarine of about 1910 (cigar hull, conning tower,
// periscope, deck gun) on a brass-rimmed disc of sky and sea, in the game's period colours.
//   tinfish_icon_tool --out DIR SIZE...   writes DIR/SIZE/tinfish.png for each size
// The shapes are drawn in a unit square and each pixel averages 8 x 8 samples, so every size
// is drawn from the same outline rather than scaled from one picture.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Rgba {
    double r, g, b, a;
};

constexpr Rgba rgb(int hex) {
    return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0, 1.0};
}

Rgba mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

constexpr Rgba kBrass = rgb(0xb8913f);
constexpr Rgba kBrassDark = rgb(0x6e5420);
constexpr Rgba kSkyHigh = rgb(0xf0e7cd);
constexpr Rgba kSkyLow = rgb(0xd6d0bb);
constexpr Rgba kSeaHigh = rgb(0x45625f);
constexpr Rgba kSeaLow = rgb(0x243a42);
constexpr Rgba kBoat = rgb(0x151b25);
constexpr Rgba kFoam = rgb(0xe6ecea);

constexpr double kWaterline = 0.62;

// The hull above water between stern (u = 0.14) and bow (u = 0.87): a cigar with a flatter
// middle, its deck about 6 % of the icon above the sea.
bool inHull(double u, double v) {
    const double t = (u - 0.14) / 0.73;
    if (t < 0 || t > 1 || v >= kWaterline) return false;
    const double e = std::pow(std::abs(2 * t - 1), 2.5);
    const double top = kWaterline - 0.058 * std::sqrt(std::max(0.0, 1 - e));
    return v >= top;
}

// A trapezoid from [x0, x1] at v = bottom to [x2, x3] at v = top.
bool inTaper(double u, double v, double bottom, double top, double x0, double x1, double x2,
             double x3) {
    if (v > bottom || v < top) return false;
    const double k = (bottom - v) / (bottom - top);
    return u >= x0 + (x2 - x0) * k && u <= x1 + (x3 - x1) * k;
}

bool inBox(double u, double v, double u0, double v0, double u1, double v1) {
    return u >= u0 && u <= u1 && v >= v0 && v <= v1;
}

// Distance from (u, v) to the segment a-b.
double toSegment(double u, double v, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(u - ax - t * dx, v - ay - t * dy);
}

bool inBoat(double u, double v) {
    if (inHull(u, v)) return true;
    if (inTaper(u, v, 0.575, 0.45, 0.455, 0.61, 0.485, 0.59)) return true;   // conning tower
    if (inBox(u, v, 0.556, 0.325, 0.571, 0.45)) return true;                 // periscope
    if (inBox(u, v, 0.556, 0.325, 0.596, 0.343)) return true;                // its head, forward
    if (inBox(u, v, 0.672, 0.54, 0.698, 0.575)) return true;                 // gun pedestal
    if (toSegment(u, v, 0.685, 0.545, 0.772, 0.526) < 0.0085) return true;   // gun barrel
    if (inBox(u, v, 0.236, 0.455, 0.244, 0.58)) return true;                 // ensign staff
    if (inTaper(u, v, 0.49, 0.455, 0.244, 0.244, 0.244, 0.30) && u <= 0.30)  // pennant
        return true;
    return false;
}

// The bow wave and a short wake on the surface.
bool inFoam(double u, double v) {
    if (v < kWaterline - 0.006 || v > kWaterline + 0.022) return false;
    const double d = v - kWaterline;
    if (u > 0.80 && u < 0.93 && d < 0.022 * (0.93 - u) / 0.13 && d > -0.006) return true;
    if (u > 0.06 && u < 0.16 && d > 0 && d < 0.01 * (u - 0.06) / 0.10) return true;
    return false;
}

Rgba sample(double u, double v) {
    const double r = std::hypot(u - 0.5, v - 0.5);
    if (r > 0.48) return {0, 0, 0, 0};
    if (r > 0.445) return r > 0.47 ? kBrassDark : kBrass;
    if (r > 0.435) return kBrassDark;
    if (inBoat(u, v)) return kBoat;
    if (inFoam(u, v)) return kFoam;
    if (v < kWaterline) return mix(kSkyHigh, kSkyLow, std::clamp((v - 0.06) / 0.56, 0.0, 1.0));
    return mix(kSeaHigh, kSeaLow, std::clamp((v - kWaterline) / 0.32, 0.0, 1.0));
}

std::vector<unsigned char> draw(int size) {
    constexpr int kSub = 8;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Average premultiplied colour, so the transparent edge does not darken the rim.
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba c =
                        sample((x + (sx + 0.5) / kSub) / size, (y + (sy + 0.5) / kSub) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            unsigned char* p = &pixels[(static_cast<std::size_t>(y) * size + x) * 4];
            const double n = kSub * kSub;
            p[3] = static_cast<unsigned char>(std::lround(255 * a / n));
            if (a > 0) {
                p[0] = static_cast<unsigned char>(std::lround(255 * r / a));
                p[1] = static_cast<unsigned char>(std::lround(255 * g / a));
                p[2] = static_cast<unsigned char>(std::lround(255 * b / a));
            }
        }
    }
    return pixels;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out;
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
            continue;
        }
        char* end = nullptr;
        const long size = std::strtol(a.c_str(), &end, 10);
        if (*end != '\0' || size < 8 || size > 1024) {
            std::fprintf(stderr, "tinfish_icon_tool: '%s' is no icon size (8 to 1024)\n",
                         a.c_str());
            return 2;
        }
        sizes.push_back(static_cast<int>(size));
    }
    if (out.empty() || sizes.empty()) {
        std::fprintf(stderr, "usage: tinfish_icon_tool --out DIR SIZE...\n");
        return 2;
    }
    for (int size : sizes) {
        const std::filesystem::path folder = out / std::to_string(size);
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const std::string file = (folder / "tinfish.png").string();
        const std::vector<unsigned char> pixels = draw(size);
        if (ec || !stbi_write_png(file.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "tinfish_icon_tool: cannot write %s%s%s\n", file.c_str(),
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            return 1;
        }
    }
    return 0;
}
