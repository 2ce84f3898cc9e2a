#pragma once

#include <vector>

#include "Physics/Contact.h"

class RigidBody;

// Finds, once per step, each ball's neighbours and the contacts of the awake balls. Every ball is a
// sphere of radius BALLRADIUS; the cushion faces run unbroken along the four sides of the playing
// area, past the pockets.
class ContactGenerator {
public:
    void findNeighbors(std::vector<RigidBody*>& bodies);
    std::vector<Contact> generateContacts(std::vector<RigidBody*>& bodies);
    // The same list written into contacts (emptied first), so that a caller stepping many times can
    // keep one buffer instead of allocating a new list every step.
    void generateContacts(std::vector<RigidBody*>& bodies, std::vector<Contact>& contacts);
};
