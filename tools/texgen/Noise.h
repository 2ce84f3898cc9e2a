#pragma once

#include <cstdint>

// Noise made from integer hashing alone: no clock and no rand() state, so a seed always paints the
// same picture. Positions are texture coordinates u, v in [0, 1); every lattice wraps at the texture
// edge, so each texture tiles without a seam.

// A value in [0, 1) fixed by the three integers.
float hashToUnit(uint32_t x, uint32_t y, uint32_t seed);

// Smoothly interpolated value noise in [0, 1) over a lattice of cellsU by cellsV cells across the
// texture; unequal cell counts stretch the features, as fibres and grain are stretched.
float latticeNoise(float u, float v, int cellsU, int cellsV, uint32_t seed);

// The sum of octaves of lattice noise, each with twice the cells and half the weight of the one
// before; in [0, 1).
float fractalNoise(float u, float v, int cellsU, int cellsV, int octaves, uint32_t seed);
