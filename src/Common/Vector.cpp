/*
 * Prints a vector as its three components, such as [1 0 -2.5].
 */
#include "Common/Vector.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const Vector& v) {
    return out << '[' << v.x << ' ' << v.y << ' ' << v.z << ']';
}
