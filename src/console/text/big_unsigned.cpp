/*
 * Does exact arithmetic on whole numbers stored as 32-bit limbs, where zero is an empty list.
 * Operations change the number in place, using 64-bit intermediates for carries and borrows, and
 * those that can leave zero limbs at the top trim them. Comparison and bit length depend on that
 * trimming. Long division is built from shifting, comparing and subtracting.
 */
#include "console/text/big_unsigned.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace tv {

namespace {

constexpr int kLimbBits = 32;
constexpr std::uint32_t kDecimalChunk = 1000000000;  // nine digits at a time
constexpr int kDecimalChunkDigits = 9;

}  // namespace

// Zero adds no limb, which is the form isZero() expects; 2^32 becomes the limbs 0 and 1.
BigUnsigned::BigUnsigned(std::uint64_t value) {
  while (value != 0) {
    limbs_.push_back(static_cast<std::uint32_t>(value));
    value >>= kLimbBits;
  }
}

int BigUnsigned::bitLength() const {
  if (limbs_.empty()) return 0;
  const auto top = static_cast<int>(std::bit_width(limbs_.back()));
  return static_cast<int>(limbs_.size() - 1) * kLimbBits + top;
}

void BigUnsigned::multiplyAdd(std::uint32_t factor, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::uint32_t& limb : limbs_) {
    // Cannot overflow: the largest limb times the largest factor plus the largest carry is 2^64 -
    // 2^32.
    const std::uint64_t product = std::uint64_t{limb} * factor + carry;
    limb = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  // Also how a number grows from zero: with no limbs, the addend itself becomes the first one.
  if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  trim();
}

void BigUnsigned::multiplyByPower(std::uint32_t base, int exponent) {
  for (int i = 0; i < exponent; ++i) multiplyAdd(base);
}

void BigUnsigned::shiftLeft(int bits) {
  if (limbs_.empty() || bits <= 0) return;
  const auto whole = static_cast<std::size_t>(bits / kLimbBits);
  const int part = bits % kLimbBits;
  // Without this test a shift by a multiple of 32 would shift a limb by its full width, which is
  // undefined. A shift by 40 moves the bits by 8 here and adds one zero limb below.
  if (part != 0) {
    std::uint32_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint32_t out = limb >> (kLimbBits - part);
      limb = (limb << part) | carry;
      carry = out;
    }
    if (carry != 0) limbs_.push_back(carry);
  }
  limbs_.insert(limbs_.begin(), whole, 0);
}

void BigUnsigned::subtract(const BigUnsigned& other) {
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < limbs_.size(); ++i) {
    std::int64_t difference = std::int64_t{limbs_[i]} - borrow;
    if (i < other.limbs_.size()) difference -= other.limbs_[i];
    // A negative difference borrows 2^32 from the next limb: 0 - 1 stores 0xFFFFFFFF and carries a
    // borrow of 1.
    borrow = difference < 0 ? 1 : 0;
    limbs_[i] = static_cast<std::uint32_t>(difference + (borrow << kLimbBits));
  }
  trim();
}

// Long division from the top limb down. The remainder stays below the divisor, so each partial
// quotient fits a limb; the divisor must not be zero.
std::uint32_t BigUnsigned::divideSmall(std::uint32_t divisor) {
  std::uint64_t remainder = 0;
  for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
    const std::uint64_t current = (remainder << kLimbBits) | *limb;
    *limb = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  trim();
  return static_cast<std::uint32_t>(remainder);
}

std::string BigUnsigned::decimalDigits() const {
  if (limbs_.empty()) return "0";
  BigUnsigned rest = *this;
  std::string reversed;
  while (!rest.isZero()) {
    std::uint32_t chunk = rest.divideSmall(kDecimalChunk);
    // Chunks below the top one need all nine digits, zeros included, while the top one stops at
    // its last nonzero digit. 1000000005 gives chunk 5, written as 500000000 in reverse, then
    // chunk 1.
    for (int i = 0; i < kDecimalChunkDigits && (chunk != 0 || !rest.isZero()); ++i) {
      reversed += static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    }
  }
  return {reversed.rbegin(), reversed.rend()};
}

int compare(const BigUnsigned& a, const BigUnsigned& b) {
  if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
  for (std::size_t i = a.limbs_.size(); i-- > 0;) {
    if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
  }
  return 0;
}

void BigUnsigned::trim() {
  while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
}

// Binary long division from the highest possible quotient bit down. 13 / 3 starts at bit 2: 12 is
// subtracted, 6 and 3 no longer fit, so the quotient is 4 and the dividend is left as 1. The
// divisor must not be zero.
std::uint64_t divideWithSmallQuotient(BigUnsigned& dividend, const BigUnsigned& divisor) {
  std::uint64_t quotient = 0;
  const int shift = std::max(0, dividend.bitLength() - divisor.bitLength());
  for (int bit = shift; bit >= 0; --bit) {
    BigUnsigned shifted = divisor;
    shifted.shiftLeft(bit);
    if (compare(dividend, shifted) >= 0) {
      dividend.subtract(shifted);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return quotient;
}

}  // namespace tv
