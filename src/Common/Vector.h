#pragma once

#include <cmath>
#include <iosfwd>
#include <utility>

#include "Common/Types.h"

// A point or a direction in the world frame: metres, x across the table, y up, z along it.
// A plain four-word value; the fourth word only pads the vector and is never read.
class Vector {
public:
    Vector() : x(0), y(0), z(0), pad(0) {}
    Vector(real x, real y, real z) : x(x), y(y), z(z), pad(0) {}
    Vector(const Vector& v) = default;
    Vector& operator=(const Vector& v) = default;
    // A point of the table plane given as (across, along) becomes a point at height 0.
    Vector(const std::pair<float, float>& p) : x(p.first), y(0), z(p.second), pad(0) {}

    real getX() const { return x; }
    real getY() const { return y; }
    real getZ() const { return z; }
    void setX(real value) { x = value; }
    void setY(real value) { y = value; }
    void setZ(real value) { z = value; }
    void reset() { x = y = z = 0; }

    real squareMagnitude() const { return x * x + y * y + z * z; }
    real magnitude() const { return static_cast<real>(std::sqrt(static_cast<double>(squareMagnitude()))); }
    // A direction has no meaning for the zero vector: its unit is the zero vector, not a NaN.
    Vector unit() const;
    Vector& normalize() { return *this = unit(); }

    Vector& operator+=(const Vector& w) {
        x += w.x;
        y += w.y;
        z += w.z;
        return *this;
    }
    Vector& operator-=(const Vector& w) {
        x -= w.x;
        y -= w.y;
        z -= w.z;
        return *this;
    }
    Vector& operator*=(real s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    Vector operator+(const Vector& w) const { return Vector(x + w.x, y + w.y, z + w.z); }
    Vector operator-(const Vector& w) const { return Vector(x - w.x, y - w.y, z - w.z); }
    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector operator*(real s) const { return Vector(x * s, y * s, z * s); }
    // Scalar product.
    real operator*(const Vector& w) const { return scalarProduct(w); }
    real scalarProduct(const Vector& w) const { return x * w.x + y * w.y + z * w.z; }
    Vector crossProduct(const Vector& w) const {
        return Vector(y * w.z - z * w.y, z * w.x - x * w.z, x * w.y - y * w.x);
    }
    Vector operator%(const Vector& w) const { return crossProduct(w); }
    Vector& operator%=(const Vector& w) { return *this = crossProduct(w); }
    // The component of this vector along the direction w, which should be of unit length:
    // the result is not divided by w's squared length.
    Vector project(const Vector& w) const { return w * scalarProduct(w); }
    // The horizontal part turned a quarter turn about the vertical axis; y is dropped.
    Vector perp2D() const { return Vector(-z, 0, x); }

    friend std::ostream& operator<<(std::ostream& out, const Vector& v);

protected:
    real x;
    real y;
    real z;
    real pad;
};

inline Vector operator*(real s, const Vector& v) {
    return v * s;
}

inline Vector Vector::unit() const {
    const real length = magnitude();
    if (length == 0)
        return Vector();
    return (1 / length) * *this;
}
