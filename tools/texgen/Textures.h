#pragma once

#include "Image.h"

// The game's six textures, painted procedurally from fixed seeds. Each painter knows where the game
// puts its picture, which sets the scale of its features.

// Felt, light and finely grained: the game multiplies it by the cloth green, so it must stay near
// white. One tile covers about 0.18 m by 0.36 m of the table.
Image paintCloth();
// Dark polished wood with its grain along s, the length of the rails; drawn unlit at full brightness.
Image paintTableFrame();
// Floor boards: one tile covers 4 m by 4 m of the floor, repeated, and drawn unlit.
Image paintWoodFloor();
// A plain wall stretched once over 10 m by 5 m, with a wooden skirting along its bottom edge.
Image paintWall();
// The light ash of a cue.
Image paintStick();
// A pocket's leather lining (t below 0.5) and its net (t from 0.5 to 1), drawn unlit and shaded
// darker the deeper it lies.
Image paintPocket();
