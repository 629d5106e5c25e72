#include "sim/DecimalDigits.h"

#include <vector>

namespace quelvar {
namespace {

constexpr std::uint32_t kLimbBase = 1000000000;  // nine decimal digits per limb
constexpr int kLimbDigits = 9;

// An unsigned integer in base 10^9, least significant limb first.
using Limbs = std::vector<std::uint32_t>;

Limbs FromUint64(std::uint64_t value) {
  Limbs limbs;
  do {
    limbs.push_back(static_cast<std::uint32_t>(value % kLimbBase));
    value /= kLimbBase;
  } while (value != 0);
  return limbs;
}

// limbs *= factor, for a factor below 2^31: limb * factor + carry stays
// below 2^64.
void MultiplyBy(Limbs& limbs, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t product = std::uint64_t(limb) * factor + carry;
    limb = static_cast<std::uint32_t>(product % kLimbBase);
    carry = product / kLimbBase;
  }
  for (; carry != 0; carry /= kLimbBase) limbs.push_back(static_cast<std::uint32_t>(carry % kLimbBase));
}

// limbs *= base^power, in steps of base^step (base^step below 2^31).
void MultiplyByPower(Limbs& limbs, std::uint32_t base, int step, int power) {
  std::uint32_t big = 1;
  for (int i = 0; i < step; ++i) big *= base;
  for (; power >= step; power -= step) MultiplyBy(limbs, big);
  std::uint32_t rest = 1;
  for (int i = 0; i < power; ++i) rest *= base;
  MultiplyBy(limbs, rest);
}

std::string ToDecimalString(const Limbs& limbs) {
  std::string text = std::to_string(limbs.back());
  for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
    const std::string limb = std::to_string(*it);
    text.append(kLimbDigits - limb.size(), '0');
    text += limb;
  }
  return text;
}

}  // namespace

DecimalDigits SignificantDigits(std::uint64_t mantissa, std::int32_t exponent, int count) {
  const auto size = static_cast<std::size_t>(count);
  if (mantissa == 0) return {std::string(size, '0'), 0};

  // mantissa * 2^exponent as an integer times a power of ten: for a negative
  // exponent, mantissa * 5^-exponent * 10^exponent.
  Limbs integer = FromUint64(mantissa);
  int powerOfTen = 0;
  if (exponent >= 0) {
    MultiplyByPower(integer, 2, 30, exponent);
  } else {
    MultiplyByPower(integer, 5, 13, -exponent);
    powerOfTen = exponent;
  }
  std::string all = ToDecimalString(integer);
  DecimalDigits result{all.substr(0, size), static_cast<int>(all.size()) - 1 + powerOfTen};
  if (all.size() <= size) {
    result.digits.append(size - all.size(), '0');
    return result;
  }

  // The dropped digits against half a unit of the last kept one.
  const char first = all[size];
  const bool moreAfterFirst = all.find_first_not_of('0', size + 1) != std::string::npos;
  const bool odd = (result.digits.back() - '0') % 2 != 0;
  const bool up = first > '5' || (first == '5' && (moreAfterFirst || odd));
  if (!up) return result;
  for (auto it = result.digits.rbegin(); it != result.digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return result;
    }
    *it = '0';
  }
  result.digits.front() = '1';  // 99...9 became 100...0: one more power of ten
  ++result.exponent;
  return result;
}

}  // namespace quelvar
