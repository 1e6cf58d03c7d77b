/*
 * Checks the Z85 text encoding against known values, then the invocation keys for length, alphabet
 * and uniqueness.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "canal/cle_invocation.hpp"

namespace velmor {

TEST(Z85, encodesTheReferenceVector) {
    const std::array<std::uint8_t, 8> octets = {0x86, 0x4F, 0xD2, 0x6F, 0xB5, 0x59, 0xF7, 0x5B};
    EXPECT_EQ(encoderZ85(octets), "HelloWorld");
}

// Four octets form one 32-bit number, high octet first, written as five base-85 digits: 0, 0, 0, 1
// is the number 1, hence "00001". Read low octet first it would be 16777216.
TEST(Z85, readsGroupsBigEndian) {
    const std::array<std::uint8_t, 4> zero = {0, 0, 0, 0};
    const std::array<std::uint8_t, 4> un = {0, 0, 0, 1};
    const std::array<std::uint8_t, 4> max = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(encoderZ85(zero), "00000");
    EXPECT_EQ(encoderZ85(un), "00001");
    EXPECT_EQ(encoderZ85(max), "%nSc0");
}

TEST(CleInvocation, isTwentyZ85CharactersAndNewEachTime) {
    const std::string alphabet =
        "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ.-:+=^!/*?&<>()[]{}@%$#";
    // A set drops duplicates, so 50 entries after 50 draws means no key came twice.
    std::set<std::string> vues;
    for (int i = 0; i < 50; ++i) {
        const auto cle = nouvelleCleInvocation();
        ASSERT_EQ(cle.size(), 20u);
        EXPECT_EQ(cle.find_first_not_of(alphabet), std::string::npos) << cle;
        vues.insert(cle);
    }
    EXPECT_EQ(vues.size(), 50u);
}

}  // namespace velmor
