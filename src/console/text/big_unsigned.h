#pragma once
// A non-negative integer of any size, with just the operations that exact number text needs:
// a float or double is m x 2^e, so its exact decimal digits and the nearest float to a decimal
// text both come down to multiplying, shifting, comparing and dividing whole numbers.

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

class BigUnsigned {
 public:
  BigUnsigned() = default;
  explicit BigUnsigned(std::uint64_t value);

  bool isZero() const { return limbs_.empty(); }
  int bitLength() const;

  void multiplyAdd(std::uint32_t factor, std::uint32_t addend = 0);
  void multiplyByPower(std::uint32_t base, int exponent);
  void shiftLeft(int bits);
  // Subtracts a value no larger than this one.
  void subtract(const BigUnsigned& other);
  // Divides by a small divisor in place and returns the remainder.
  std::uint32_t divideSmall(std::uint32_t divisor);

  // The decimal digits, without leading zeros ("0" for zero).
  std::string decimalDigits() const;

  friend int compare(const BigUnsigned& a, const BigUnsigned& b);

 private:
  void trim();

  std::vector<std::uint32_t> limbs_;  // least significant first, no leading zero limbs
};

// The quotient of a division whose quotient fits in 64 bits; the dividend becomes the
// remainder.
std::uint64_t divideWithSmallQuotient(BigUnsigned& dividend, const BigUnsigned& divisor);

}  // namespace tv
