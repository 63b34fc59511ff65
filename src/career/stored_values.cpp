/*
 * Each reader takes the same steps: it turns away a row that is no number, reads the value,
 * replaces it or brings it into range, and reports on stderr when the result differs from what was
 * stored. The choice of reader decides what a bad value becomes: with the range 0..4 and the
 * fallback 0, a stored 9 gives 0 from readChoice and 4 from readClamped.
 */
#include "career/stored_values.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/shared_fields.hpp"
#include "engine/store.hpp"

namespace tf::career {

namespace {

void report(const std::string& key, const std::string& found, const std::string& used) {
    std::fprintf(stderr, "tinfish: the saved value \"%s\" = %s is out of range; using %s\n",
                 key.c_str(), found.c_str(), used.c_str());
}

// A row that holds no number where its key's number belongs (text written by another
// program): the key's new-game value, said once like every other correction.
bool notANumber(const Store& store, const std::string& key, const std::string& used) {
    // A true result tells the caller to return its fallback at once, without reading the row.
    if (store.holdsNumber(key)) return false;
    std::fprintf(stderr, "tinfish: the saved value \"%s\" is not a number; using %s\n", key.c_str(),
                 used.c_str());
    return true;
}

std::string text(float v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    return formatNumber(v);
}

}  // namespace

int readChoice(const Store& store, const std::string& key, int lo, int hi, int fallback) {
    if (notANumber(store, key, std::to_string(fallback))) return fallback;
    int v = store.getInt(key);
    if (v >= lo && v <= hi) return v;
    report(key, std::to_string(v), std::to_string(fallback));
    return fallback;
}

int readClamped(const Store& store, const std::string& key, int lo, int hi) {
    return readClamped(store, key, lo, hi, lo);
}

int readClamped(const Store& store, const std::string& key, int lo, int hi, int fallback) {
    if (notANumber(store, key, std::to_string(fallback))) return fallback;
    int v = store.getInt(key);
    // std::clamp needs lo <= hi; the callers have to keep to that, as nothing here checks it.
    int c = std::clamp(v, lo, hi);
    if (c != v) report(key, std::to_string(v), std::to_string(c));
    return c;
}

float readClamped(const Store& store, const std::string& key, float lo, float hi, float fallback) {
    if (notANumber(store, key, text(fallback))) return fallback;
    float v = store.getFloat(key);
    // The finite test comes first because clamp lets NaN through; it also sends an infinity to the
    // fallback instead of to lo or hi.
    float c = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    if (!(c == v)) report(key, text(v), text(c));
    return c;
}

float readFinite(const Store& store, const std::string& key, float fallback) {
    if (notANumber(store, key, text(fallback))) return fallback;
    float v = store.getFloat(key);
    if (std::isfinite(v)) return v;
    report(key, text(v), text(fallback));
    return fallback;
}

float readHeading(const Store& store, const std::string& key, float fallback) {
    if (notANumber(store, key, text(fallback))) return fallback;
    float v = store.getFloat(key);
    if (!std::isfinite(v)) {
        report(key, text(v), text(fallback));
        return fallback;
    }
    if (v >= 0.0f && v < 360.0f) return v;
    // fmod keeps the sign of v: -90 stays -90 and becomes 270 on the next line, while 725 gives 5
    // at once.
    float w = std::fmod(v, 360.0f);
    if (w < 0.0f) w += 360.0f;
    // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added in float, and 360
    // lies outside the half-open range.
    if (w >= 360.0f) w = 0.0f;
    report(key, text(v), text(w));
    return w;
}

}  // namespace tf::career
