#pragma once

// Every parameter set the controls allow (v1, v2 in -6..6, m1, m2 in 1..5,
// the five e), run for 3000 steps, with what each step's frame shows: the
// state, both arrow tips and both velocity texts. A group is the 125 sets of
// one velocity pair; its digest (Digest below) covers every step of each
// of them, so a target that computes one bit differently anywhere in a
// group gets a different digest for it. A velocity text changes only with
// its velocity, whose bits every step adds: a text is added when it changes.

#include <cstdint>
#include <cstring>
#include <string>

#include "sim/Frame.h"
#include "sim/SimState.h"
#include "tests/core/ReferenceModel.h"

namespace digest {

constexpr int kSteps = 3000;

// A 64-bit digest of a sequence of words: each word xored in, then a
// multiplication by an odd number and a shift that folds the high bits into
// the low ones. Both steps are one-to-one, so a change in one word always
// changes the digest.
class Digest {
 public:
  void Add(std::uint64_t word) {
    hash_ = (hash_ ^ word) * 0x100000001B3u;
    hash_ ^= hash_ >> 29;
  }
  void Add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(bits);
  }
  void Add(std::int32_t a, std::int32_t b) {
    Add(std::uint64_t(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b));
  }
  void Add(const std::string& text) {
    Add(static_cast<std::uint64_t>(text.size()));
    for (char c : text) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
  }
  std::uint64_t Value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325u;
};

// What a group's runs gave: their digest, and the first step (if any)
// where the model left the exact reference.
struct GroupResult {
  std::uint64_t digest = 0;
  std::string firstDeparture;  // empty when the model matched throughout
};

// Runs the 125 sets of the velocity pair (v1, v2). With `compareReference`
// every step of the model is also checked against the exact reference.
inline GroupResult RunGroup(int v1, int v2, bool compareReference) {
  GroupResult result;
  Digest hash;
  for (int m1 = quelvar::kMinMass; m1 <= quelvar::kMaxMass; ++m1) {
    for (int m2 = quelvar::kMinMass; m2 <= quelvar::kMaxMass; ++m2) {
      for (int r = 0; r < quelvar::kRestitutionItemCount; ++r) {
        quelvar::SimState s = reference::Started(v1, v2, m1, m2, r);
        quelvar::SimState exact = s;
        double shown1 = s.v1, shown2 = s.v2;
        hash.Add(quelvar::VelocityText(1, s.v1, s.scale, "."));
        hash.Add(quelvar::VelocityText(2, s.v2, s.scale, "."));
        for (int k = 1; k <= kSteps; ++k) {
          quelvar::Step(s);
          if (compareReference && result.firstDeparture.empty()) {
            reference::Step(exact);
            if (!reference::SameTrajectoryState(s, exact))
              result.firstDeparture = "masses " + std::to_string(m1) + " " + std::to_string(m2) +
                                      ", e " + quelvar::kRestitutionItems[r] + ", step " +
                                      std::to_string(k) + ": model " + reference::Describe(s) +
                                      ", reference " + reference::Describe(exact);
          }
          for (double value : {s.x1, s.x2, s.v1, s.v2, s.v1Before}) hash.Add(value);
          hash.Add(s.px1, s.px2);
          hash.Add(s.hit, k);
          hash.Add(quelvar::ArrowTip(s.x1, s.v1, s.scale), quelvar::ArrowTip(s.x2, s.v2, s.scale));
          if (!reference::SameBits(s.v1, shown1)) {
            shown1 = s.v1;
            hash.Add(quelvar::VelocityText(1, s.v1, s.scale, "."));
          }
          if (!reference::SameBits(s.v2, shown2)) {
            shown2 = s.v2;
            hash.Add(quelvar::VelocityText(2, s.v2, s.scale, "."));
          }
        }
      }
    }
  }
  result.digest = hash.Value();
  return result;
}

}  // namespace digest
