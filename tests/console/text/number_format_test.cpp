#include "console/text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace tv {
namespace {

struct FloatCase {
  float value;
  const char* text;
};

struct DoubleCase {
  double value;
  const char* text;
};

TEST(NumberFormat, SingleValues) {
  const FloatCase cases[] = {
      {0.0f, " 0"},
      {-0.0f, " 0"},
      {1900.0f, " 1900"},
      {-250.5f, "-250.5"},
      {17.5f, " 17.5"},
      {0.1f, " .1"},
      {0.5f, " .5"},
      {0.05f, " .05"},
      {-0.5f, "-.5"},
      {1000000.0f, " 1000000"},
      {9999999.0f, " 9999999"},
      {-9999999.0f, "-9999999"},
      {10000000.0f, " 1E+07"},
      {-10000000.0f, "-1E+07"},
      {25000000.0f, " 2.5E+07"},
      {12345678.0f, " 1.234568E+07"},
      {0.0000001f, " .0000001"},
      {0.00000015f, " 1.5E-07"},
      {0.00000001f, " 1E-08"},
      // n + e at its limit: seven digits end at the units, or one place further left.
      {1234567.0f, " 1234567"},
      {1234560.0f, " 1234560"},
      {12345670.0f, " 1.234567E+07"},
      // |e| at its limit: seven decimals are plain, eight need the exponent.
      {0.1234567f, " .1234567"},
      {0.01234567f, " 1.234567E-02"},
      {-0.01234567f, "-1.234567E-02"},
      {1.0E20f, " 1E+20"},
      {3.5E-20f, " 3.5E-20"},
      {FLT_MAX, " 3.402823E+38"},
      // Half up on the exact stored value (a printf-style half-to-even would differ).
      {1234566.5f, " 1234567"},
      {-1234566.5f, "-1234567"},
      {0.3f, " .3"},  // stored as .300000011920928955...
      // Carries through nines, up to a new leading digit.
      {1299999.5f, " 1300000"},
      {9999999.5f, " 1E+07"},
      {0.01f, " .01"},  // stored as .00999999977648...
      {0.00001f, " .00001"},
      {1.0E11f, " 1E+11"},  // stored as 99999997952
      // The ends of the range, where the exact expansion is longest.
      {FLT_MIN, " 1.175494E-38"},
      {FLT_TRUE_MIN, " 1.401298E-45"},
      {-FLT_TRUE_MIN, "-1.401298E-45"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
  }
}

TEST(NumberFormat, DoubleValues) {
  const DoubleCase cases[] = {
      {0.0, " 0"},
      {1900.0, " 1900"},
      {-250.5, "-250.5"},
      {0.1, " .1"},
      {double(0.1f), " .1000000014901161"},
      {double(1234566.5f), " 1234566.5"},
      {12345678.0, " 12345678"},
      {1.0 / 3.0, " .3333333333333333"},
      {2.0 / 3.0, " .6666666666666666"},
      {9999999999999998.0, " 9999999999999998"},
      {1.0E15, " 1000000000000000"},
      {1.0E16, " 1D+16"},
      {-1.0E16, "-1D+16"},
      {12345678901234567.0, " 1.234567890123457D+16"},
      {1.0E-16, " .0000000000000001"},
      {1.5E-16, " 1.5D-16"},
      {1.0E-17, " 1D-17"},
      {-2.5E20, "-2.5D+20"},
      {1.0E100, " 1D+100"},
      {1.0E-100, " 1D-100"},
      // The seventeenth digit is exactly 5: half up, not to even.
      {1234567890123456.5, " 1234567890123457"},
      {-1234567890123456.5, "-1234567890123457"},
      {DBL_MAX, " 1.797693134862316D+308"},
      {DBL_TRUE_MIN, " 4.940656458412465D-324"},
      {-DBL_MIN, "-2.225073858507201D-308"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatNumber(c.value), c.text) << "value " << c.value;
  }
}

}  // namespace
}  // namespace tv
