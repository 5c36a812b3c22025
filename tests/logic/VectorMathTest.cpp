/*
 * Checks the angle and vector helpers bit for bit, pinning their exact float results. These
 * include the small residues that float pi leaves in cosines and rotations, and how those residues
 * build up over repeated turns.
 */
#include "MathUtils.h"
#include "VectorMath.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
// Raw bits of a float, copied with memcpy; comparing them tells 0.f from -0.f and leaves no
// rounding slack, where == on floats would treat the two zeros as equal.
std::uint32_t bitsOf(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
}

TEST(MathUtils, PiIsTheFloatNearestToPi)
{
    EXPECT_EQ(bitsOf(pi()), 0x40490FDBu);
}

TEST(MathUtils, DegreeFunctionsGiveTheExactFloatResults)
{
    struct Case
    {
        const char* name;
        float actual;
        float expected;
    };
    const std::vector<Case> cases = {
        {"degToRad(180)", degToRad(180.f), pi()},
        {"degToRad(1)", degToRad(1.f), 0.017453292f},
        {"degToRad(0)", degToRad(0.f), 0.f},
        {"sinDeg(90)", sinDeg(90.f), 1.f},
        {"sinDeg(0)", sinDeg(0.f), 0.f},
        {"cosDeg(0)", cosDeg(0.f), 1.f},
        {"cosDeg(180)", cosDeg(180.f), -1.f},
        // Not 0: pi/2 in float lies just above the true pi/2.
        {"cosDeg(90)", cosDeg(90.f), -4.371139e-08f},
        {"squareRoot(2)", squareRoot(2.f), 1.4142135f},
    };
    // Bit comparison, so a result off by one unit in the last place fails.
    for (const Case& c : cases)
        EXPECT_EQ(bitsOf(c.actual), bitsOf(c.expected)) << c.name << " gave " << c.actual;
}

TEST(VectorMath, LengthsAndDotProductsAreExact)
{
    struct Case
    {
        sf::Vector2f v;
        float lengthSquared;
        float length;
    };
    const std::vector<Case> cases = {
        {{3.f, 4.f}, 25.f, 5.f},
        {{0.f, 0.f}, 0.f, 0.f},
        {{-3.f, -4.f}, 25.f, 5.f},
        {{0.f, -1.f}, 1.f, 1.f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lengthSquared(c.v), c.lengthSquared) << c.v.x << ", " << c.v.y;
        EXPECT_EQ(length(c.v), c.length) << c.v.x << ", " << c.v.y;
    }
    // 1*3 + 2*(-4) = -5; perpendicular unit vectors give 0.
    EXPECT_EQ(dot({1.f, 2.f}, {3.f, -4.f}), -5.f);
    EXPECT_EQ(dot({1.f, 0.f}, {0.f, 1.f}), 0.f);
}

TEST(VectorMath, RotateVectorKeepsTheFloatResidues)
{
    struct Case
    {
        sf::Vector2f v;
        float degrees;
        sf::Vector2f expected;
    };
    const std::vector<Case> cases = {
        // Positive degrees turn clockwise on screen: up becomes right.
        {{0.f, -1.f}, 90.f, {1.f, 4.371139e-08f}},
        {{0.f, -1.f}, -90.f, {-1.f, 4.371139e-08f}},
        {{1.f, 0.f}, 90.f, {-4.371139e-08f, 1.f}},
        {{0.f, -1.f}, 180.f, {-8.742278e-08f, 1.f}},
        // A turn by 0 is exact: cos 0 is 1 and sin 0 is 0.
        {{0.3f, -0.7f}, 0.f, {0.3f, -0.7f}},
    };
    for (const Case& c : cases) {
        // rotateVector changes its argument in place, so each case works on a copy.
        sf::Vector2f v = c.v;
        rotateVector(v, c.degrees);
        EXPECT_EQ(bitsOf(v.x), bitsOf(c.expected.x)) << c.degrees << " gave x " << v.x;
        EXPECT_EQ(bitsOf(v.y), bitsOf(c.expected.y)) << c.degrees << " gave y " << v.y;
    }
}

TEST(VectorMath, FourQuarterTurnsDoNotComeBackExactly)
{
    sf::Vector2f v(0.f, -1.f);
    for (int turn = 0; turn < 4; ++turn)
        rotateVector(v, 90.f);
    // The residue grows with each quarter turn, and x ends at roughly four times the single-turn
    // 4.371139e-08.
    EXPECT_EQ(v.x, 1.7484555e-07f);
    EXPECT_EQ(v.y, -1.f);
}

TEST(VectorMath, RotateVectorChangesAndReturnsTheVectorPassedIn)
{
    sf::Vector2f v(0.f, -1.f);
    sf::Vector2f& result = rotateVector(v, 90.f);
    // The returned reference is the argument itself, not a copy.
    EXPECT_EQ(&result, &v);
    EXPECT_EQ(v.x, 1.f);
}
