#pragma once

#include <vector>

#include "Physics/Contact.h"

// Resolves the contacts of a step in one pass, in list order.
class ContactResolver {
public:
    // duration: the step in which the contacts arose, seconds.
    void resolveContacts(std::vector<Contact>& c, real duration);
};
