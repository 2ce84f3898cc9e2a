#include "Physics/ContactResolver.h"

// One pass in list order: each contact works with the normal and penetration found at generation,
// even when an earlier contact has already moved its balls.
void ContactResolver::resolveContacts(std::vector<Contact>& c, real duration) {
    for (Contact& contact : c)
        contact.resolve(duration);
}
