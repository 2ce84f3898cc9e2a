/*
 * Checks Vector's arithmetic, lengths and text form against numbers worked by hand. Most cases are
 * table rows holding a closure, which the parameterised test runs before comparing three
 * components. Scalar results, effects on the receiver and stream output have tests of their own.
 * Together they fix conventions that callers depend on, such as the sign of the cross product and
 * what happens to a zero vector.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "Common/Vector.h"

namespace {

// Allows gtest's tolerance of four float steps, since results such as 0.6 have no exact binary
// form. A negative zero passes as 0.
void expectVector(const Vector& actual, real x, real y, real z) {
    EXPECT_FLOAT_EQ(actual.getX(), x);
    EXPECT_FLOAT_EQ(actual.getY(), y);
    EXPECT_FLOAT_EQ(actual.getZ(), z);
}

struct VectorCase {
    const char* rule;
    // A closure, so that the vector work runs inside the test body and not while the table is
    // being built.
    std::function<Vector()> compute;
    real x, y, z;
};

class VectorArithmetic : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorArithmetic, GivesTheExpectedComponents) {
    const VectorCase& c = GetParam();
    // The comparisons fail inside expectVector, at the same lines for each row; the trace tells
    // which row it was.
    SCOPED_TRACE(c.rule);
    expectVector(c.compute(), c.x, c.y, c.z);
}

// perp2D maps (x, y, z) to (-z, 0, x), so (0, 7, 1) becomes (-1, 0, 0). Projecting (2, 3, 0) onto
// (2, 0, 0) gives (8, 0, 0): the dot product 4 scales the direction as given, so a geometric
// projection needs a unit direction.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorArithmetic,
    ::testing::Values(
        VectorCase{"a table point (across, along) lies at height 0",
                   [] { return Vector(std::pair<float, float>(0.25f, -1.5f)); }, 0.25f, 0, -1.5f},
        VectorCase{"x cross y is z", [] { return Vector(1, 0, 0) % Vector(0, 1, 0); }, 0, 0, 1},
        VectorCase{"y cross z is x", [] { return Vector(0, 1, 0).crossProduct(Vector(0, 0, 1)); }, 1, 0, 0},
        VectorCase{"z cross x is y", [] { return Vector(0, 0, 1) % Vector(1, 0, 0); }, 0, 1, 0},
        VectorCase{"unit of (3, 4, 0)", [] { return Vector(3, 4, 0).unit(); }, 0.6f, 0.8f, 0},
        VectorCase{"the zero vector has no direction: its unit is zero", [] { return Vector().unit(); }, 0, 0,
                   0},
        VectorCase{"normalizing the zero vector leaves it zero", [] { return Vector().normalize(); }, 0, 0,
                   0},
        VectorCase{"perp2D drops y and turns a quarter", [] { return Vector(1, 7, 0).perp2D(); }, 0, 0, 1},
        VectorCase{"perp2D of (0, 7, 1)", [] { return Vector(0, 7, 1).perp2D(); }, -1, 0, 0},
        VectorCase{"project onto a unit direction", [] { return Vector(2, 3, 0).project(Vector(1, 0, 0)); },
                   2, 0, 0},
        VectorCase{"project does not normalise the direction",
                   [] { return Vector(2, 3, 0).project(Vector(2, 0, 0)); }, 8, 0, 0},
        VectorCase{"sum", [] { return Vector(1, 2, 3) + Vector(0.5f, -2, 1); }, 1.5f, 0, 4},
        VectorCase{"difference", [] { return Vector(1, 2, 3) - Vector(0.5f, -2, 1); }, 0.5f, 4, 2},
        VectorCase{"negation", [] { return -Vector(1, -2, 3); }, -1, 2, -3},
        VectorCase{"scale on either side", [] { return 2.0f * Vector(1, -2, 3) * 0.5f; }, 1, -2, 3},
        VectorCase{"in-place operators",
                   [] {
                       // Runs (1, 1, 1) to (2, 3, 4), then (2, 2, 4), then (4, 4, 8); each
                       // operator must store its result for the next.
                       Vector v(1, 1, 1);
                       v += Vector(1, 2, 3);
                       v -= Vector(0, 1, 0);
                       v *= 2;
                       return v;
                   },
                   4, 4, 8},
        VectorCase{"in-place cross product",
                   [] {
                       Vector v(1, 0, 0);
                       // The new components must be worked out before the old ones are
                       // overwritten: if x were already 0 when z is computed from it, z would come
                       // out 0 instead of 1.
                       v %= Vector(0, 1, 0);
                       return v;
                   },
                   0, 0, 1},
        VectorCase{"reset clears every component",
                   [] {
                       Vector v(5, -6, 7);
                       v.reset();
                       return v;
                   },
                   0, 0, 0}));

TEST(Vector, MagnitudesOfThreeFourFive) {
    const Vector v(3, 4, 0);
    EXPECT_FLOAT_EQ(v.magnitude(), 5);
    EXPECT_FLOAT_EQ(v.squareMagnitude(), 25);
    EXPECT_FLOAT_EQ(v * Vector(1, 1, 1), 7);
    EXPECT_FLOAT_EQ(v.scalarProduct(Vector(0, 2, 9)), 8);
}

TEST(Vector, UnitLeavesTheReceiverWhileNormalizeChangesIt) {
    Vector v(3, 4, 0);
    v.unit();
    expectVector(v, 3, 4, 0);
    Vector& same = v.normalize();
    // Compares addresses, because a returned copy would have equal components too.
    EXPECT_EQ(&same, &v);
    expectVector(v, 0.6f, 0.8f, 0);
}

TEST(Vector, StreamsAsBracketedComponentsWithoutLineEnd) {
    const struct {
        Vector v;
        const char* text;
    } cases[] = {{Vector(-0.5f, 0, 1.25f), "[-0.5 0 1.25]"}, {Vector(1, 2.5f, 0), "[1 2.5 0]"}};
    for (const auto& c : cases) {
        // A new stream for each case, or the second text would be appended to the first.
        std::ostringstream out;
        out << c.v;
        EXPECT_EQ(out.str(), c.text);
    }
}

} // namespace
