#pragma once

#include <vector>

#include "Physics/Contact.h"

class RigidBody;

// Finds, once per step, each ball's neighbours and the contacts of the awake balls.
class ContactGenerator {
public:
    void findNeighbors(std::vector<RigidBody*>& bodies);
    std::vector<Contact> generateContacts(std::vector<RigidBody*>& bodies);
};
