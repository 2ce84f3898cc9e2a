#pragma once

#include "Common/Types.h"
#include "Model/GameObject.h"
#include "Model/TableMarkings.h"

class TextureManager;

// The table: cloth, cushion faces and jaws, wooden frame with the pockets' holes and four legs, drawn
// as four mirrored quarters, then the pockets' linings and the markings over the whole of it.
class Table final : public GameObject {
public:
    explicit Table(Vector ballPosition);

    void draw() override;
    // The table casts no shadow.
    void drawShadow(Vector& lightPosition) override;
    bool drawsTableTop() const override { return visible; }

private:
    void drawQuarter();
    void drawFrameQuarter();
    void drawPockets();
    void drawLeg(real H, real R, real x, real z);

    TextureManager* textMan;
    TableMarkings markings;

public:
    Vector position; // drawing ignores it: the table is always centred on the origin
};
