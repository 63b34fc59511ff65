#pragma once
// Reading the career back from the store without trusting it. A save may have been written by
// a damaged build, edited by hand or cut short on a full disk; whatever it holds, the game must
// start in a state it can play.
//
// The rule: a value that names one of a few choices (language, difficulty, boat, mission)
// takes its new-game value when it is none of them; a measured value (a mood, a battery level,
// a count) is clamped into its range; a float that is not a finite number takes its new-game
// value; a row that holds no number at all (text) takes its key's new-game value. Each
// correction is reported once on the standard error stream; the store itself is
// left as it is until the next save overwrites it.
#include <string>

namespace tf {
class Store;
}

namespace tf::career {

// An integer that must be one of lo..hi; anything else becomes `fallback`.
int readChoice(const Store& store, const std::string& key, int lo, int hi, int fallback);
// An integer clamped into lo..hi; a row that is no number becomes lo.
int readClamped(const Store& store, const std::string& key, int lo, int hi);
// The same with the key's new-game value for a row that is no number.
int readClamped(const Store& store, const std::string& key, int lo, int hi, int fallback);
// A float clamped into lo..hi; not a finite number becomes `fallback`.
float readClamped(const Store& store, const std::string& key, float lo, float hi, float fallback);
// Any finite float; otherwise `fallback`.
float readFinite(const Store& store, const std::string& key, float fallback);
// A heading in degrees, brought into [0, 360); not a finite number becomes `fallback`.
float readHeading(const Store& store, const std::string& key, float fallback);

}  // namespace tf::career
