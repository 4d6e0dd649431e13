/*
 * Checks that the wrapped integers, flags and doubles behave like plain ones, and that the integer
 * wrapper hides its value in memory and notices changes to its bytes. The typed test repeats the
 * same steps for four integer types, while the others cover wrap-around, bool, tampering and the
 * special values of double.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "_common/pemtikSecureDouble.h"
#include "_common/pemtikSecureType.h"

namespace {

template <typename T>
class SecureInteger : public ::testing::Test {};
using IntegerTypes = ::testing::Types<int, unsigned int, long long, unsigned long long>;
TYPED_TEST_SUITE(SecureInteger, IntegerTypes);

TYPED_TEST(SecureInteger, BehavesLikeThePlainValue) {
    using T = TypeParam;
    pemtikSecureType<T> v;
    EXPECT_EQ(static_cast<T>(v), T{0});
    v = std::numeric_limits<T>::max();
    EXPECT_EQ(v.get(), std::numeric_limits<T>::max());
    v = std::numeric_limits<T>::min();
    EXPECT_EQ(v.get(), std::numeric_limits<T>::min());

    v = T{40};
    v += T{2};
    EXPECT_EQ(v, T{42});
    EXPECT_TRUE(v > T{41});
    EXPECT_TRUE(v <= T{42});
    // The postfix form returns the old 42 and leaves 43, and the prefix form then gives 44. Taking
    // away 4 and 1 leaves 39.
    EXPECT_EQ(v++, T{42});
    EXPECT_EQ(++v, T{44});
    v -= T{4};
    --v;
    EXPECT_EQ(v.get(), T{39});
    const T sum = v + T{1};
    EXPECT_EQ(sum, T{40});

    pemtikSecureType<T> other = T{39};
    EXPECT_TRUE(v == other);
    other = T{38};
    EXPECT_TRUE(other < v);
    pemtikSecureType<T> copy = v;
    EXPECT_EQ(copy.get(), T{39});
    // A copy must pass its own integrity check, not just give the right value.
    EXPECT_TRUE(copy.isIntact());
}

TEST(SecureValue, WrapsAroundLikeThePlainType) {
    pemtikSecureType<unsigned int> u = 0u;
    // Unsigned arithmetic is modulo 2^32, so 0 - 1 gives the largest value. Signed overflow is
    // undefined in C++ and is not tried.
    u -= 1u;
    EXPECT_EQ(u.get(), 0xFFFFFFFFu);
    pemtikSecureType<unsigned long long> big = 0xFFFFFFFFFFFFFFFFULL;
    ++big;
    EXPECT_EQ(big.get(), 0ULL);
    pemtikSecureType<int> negative = -7;
    EXPECT_EQ(negative.get(), -7);
    EXPECT_LT(negative, 0);
}

TEST(SecureValue, FlagReadsLikeBool) {
    pemtikSecureType<bool> flag;
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_TRUE(flag);
    EXPECT_TRUE(flag == true);
    flag = false;
    EXPECT_FALSE(flag.get());
}

TEST(SecureValue, PlainValueIsNotInMemoryAndEditsAreNoticed) {
    pemtikSecureType<long long> score = 123456789012LL;
    unsigned char raw[sizeof score];
    std::memcpy(raw, &score, sizeof score);
    const long long plain = 123456789012LL;
    bool found = false;
    // Compares at each byte offset, so an unaligned plain copy would be found too. The bound keeps
    // the last comparison inside the array.
    for (size_t i = 0; i + sizeof plain <= sizeof raw; ++i) {
        found = found || std::memcmp(raw + i, &plain, sizeof plain) == 0;
    }
    EXPECT_FALSE(found);

    // Flip one bit of the first stored word, as a memory editor would.
    auto* bytes = reinterpret_cast<unsigned char*>(&score);
    bytes[0] ^= 0x01;
    EXPECT_FALSE(score.isIntact());
    // A damaged value reads as 0 instead of as whatever the changed bytes would yield.
    EXPECT_EQ(score.get(), 0LL);
    score = 5LL;  // a fresh assignment makes it whole again
    EXPECT_TRUE(score.isIntact());
    EXPECT_EQ(score.get(), 5LL);
}

TEST(SecureValue, DoubleKeepsEveryBitAndArithmetic) {
    pemtikSecureDouble d;
    EXPECT_EQ(d.get(), 0.0);
    // 1.06f widened to double is about 1.05999994, not 1.06, so rounding through short text would
    // change it.
    const double rate = static_cast<double>(1.06f);
    d = rate;
    EXPECT_EQ(d.get(), rate);  // exact, no rounding through float or text
    d += 0.5;
    EXPECT_EQ(d.get(), rate + 0.5);
    d *= 2.0;
    EXPECT_EQ(d.get(), (rate + 0.5) * 2.0);
    EXPECT_TRUE(d > 3.0);
    d = -0.0;
    // -0.0 compares equal to 0.0, so only the sign bit shows that it was kept.
    EXPECT_TRUE(std::signbit(d.get()));
    d = std::numeric_limits<double>::quiet_NaN();
    // NaN is unequal even to itself, so an equality check would fail here.
    EXPECT_TRUE(std::isnan(d.get()));
    pemtikSecureDouble other = 2.5;
    EXPECT_EQ(other * 2.0, 5.0);
}

}  // namespace
