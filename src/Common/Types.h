#pragma once

// The floating-point type of every physics value, vector component and colour component.
typedef float real;
