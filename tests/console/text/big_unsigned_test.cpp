/*
 * Checks BigUnsigned arithmetic mainly through its decimal digits, on numbers too large for 64
 * bits. Most operations change the object in place, so the tests copy a value before altering it.
 */
#include "console/text/big_unsigned.h"

#include <gtest/gtest.h>

namespace tv {
namespace {

BigUnsigned power(std::uint32_t base, int exponent) {
  BigUnsigned value(1);
  value.multiplyByPower(base, exponent);
  return value;
}

TEST(BigUnsigned, DecimalDigitsAcrossLimbsAndChunks) {
  EXPECT_EQ(BigUnsigned().decimalDigits(), "0");
  EXPECT_EQ(BigUnsigned(1000000000).decimalDigits(), "1000000000");
  EXPECT_EQ(BigUnsigned(18446744073709551615u).decimalDigits(), "18446744073709551615");
  EXPECT_EQ(power(2, 100).decimalDigits(), "1267650600228229401496703205376");
  EXPECT_EQ(power(10, 40).decimalDigits(), "1" + std::string(40, '0'));
  BigUnsigned shifted(3);
  shifted.shiftLeft(100);
  EXPECT_EQ(shifted.decimalDigits(), "3802951800684688204490109616128");
  // 3 takes two bits, and the shift adds 100.
  EXPECT_EQ(shifted.bitLength(), 102);
}

TEST(BigUnsigned, CompareSubtractAndDivide) {
  const BigUnsigned big = power(10, 30);
  BigUnsigned less = big;
  less.subtract(BigUnsigned(1));
  EXPECT_EQ(less.decimalDigits(), std::string(30, '9'));  // borrows through every limb
  EXPECT_LT(compare(less, big), 0);
  EXPECT_GT(compare(big, less), 0);
  EXPECT_EQ(compare(big, power(10, 30)), 0);

  BigUnsigned remainder = big;
  remainder.multiplyAdd(1, 12345);
  // Returns the quotient and leaves the remainder in its first argument: 10^30 + 12345 over 10^20
  // gives 10^10, with 12345 left.
  EXPECT_EQ(divideWithSmallQuotient(remainder, power(10, 20)), 10000000000u);
  EXPECT_EQ(remainder.decimalDigits(), "12345");
  BigUnsigned small = power(10, 12);
  // The other way round: the object becomes the quotient and the remainder is returned.
  EXPECT_EQ(small.divideSmall(7), 1000000000000u % 7);
  EXPECT_EQ(small.decimalDigits(), std::to_string(1000000000000u / 7));
}

}  // namespace
}  // namespace tv
