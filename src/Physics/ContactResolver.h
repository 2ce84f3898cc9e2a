#pragma once

#include <vector>

#include "Physics/Contact.h"

// Resolves the contacts of a step in one pass, in list order.
class ContactResolver {
public:
    void resolveContacts(std::vector<Contact>& c);
};
