#pragma once

#include <cmath>

#include "Common/Vector.h"

// A vector of the world frame in double precision, in which the snooker table's ball model works
// out its closed forms and impacts before it stores the result in the balls' single-precision state.
class Vector3d {
public:
    Vector3d() : x(0), y(0), z(0) {}
    Vector3d(double x, double y, double z) : x(x), y(y), z(z) {}
    explicit Vector3d(const Vector& v) : x(v.getX()), y(v.getY()), z(v.getZ()) {}

    Vector toVector() const { return Vector(static_cast<real>(x), static_cast<real>(y), static_cast<real>(z)); }

    Vector3d operator+(const Vector3d& w) const { return {x + w.x, y + w.y, z + w.z}; }
    Vector3d operator-(const Vector3d& w) const { return {x - w.x, y - w.y, z - w.z}; }
    Vector3d operator-() const { return {-x, -y, -z}; }
    Vector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    Vector3d& operator+=(const Vector3d& w) { return *this = *this + w; }
    Vector3d& operator-=(const Vector3d& w) { return *this = *this - w; }
    double dot(const Vector3d& w) const { return x * w.x + y * w.y + z * w.z; }
    Vector3d cross(const Vector3d& w) const { return {y * w.z - z * w.y, z * w.x - x * w.z, x * w.y - y * w.x}; }
    double norm() const { return std::sqrt(dot(*this)); }
    // The unit vector along this one; the zero vector has no direction and stays zero.
    Vector3d unit() const {
        const double n = norm();
        return n > 0 ? *this * (1 / n) : Vector3d();
    }
    // The part in the table plane: the vertical (y) part dropped.
    Vector3d horizontal() const { return {x, 0, z}; }

    double x, y, z;
};

// The table's up axis.
inline Vector3d up() {
    return {0, 1, 0};
}
