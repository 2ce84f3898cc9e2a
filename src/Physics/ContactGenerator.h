#pragma once

#include <cstddef>
#include <vector>

#include "Common/Constants.h"
#include "Physics/Contact.h"

class RigidBody;

// Finds, once per step, each ball's neighbours and the contacts of the awake balls. Every ball is a
// sphere of radius BALLRADIUS; the cushion faces run unbroken along the four sides of the playing
// area, past the pockets, or, on the potting table, stop at the pockets' jaws (PocketGeometry).
class ContactGenerator {
public:
    // Off at start: the cushions run unbroken.
    void setPocketedCushions(bool on) { pocketedCushions = on; }

    // A ball centre beyond x = +-CUSHION_X_BOUND or z = +-CUSHION_Z_BOUND has its surface in a
    // cushion, metres.
    static constexpr double CUSHION_X_BOUND = TABLEWIDTH / 2 - BALLRADIUS;
    static constexpr double CUSHION_Z_BOUND = TABLELENGTH / 2 - BALLRADIUS;

    // Gives every body the list RigidBody::findNeighbors would give it. Most balls lie still through
    // most of a shot, and two balls that have not moved stay neighbours or not, so only the lists of
    // balls that moved since the previous call, and of the balls near them, are rebuilt.
    void findNeighbors(std::vector<RigidBody*>& bodies);
    // Drops what the last call remembered, so that the next one builds every list afresh.
    void forgetBodies();
    // A contact for every awake ball past a cushion and one for every touching pair of which a ball
    // is awake: the awake ball first, the earlier of the list when both are.
    std::vector<Contact> generateContacts(std::vector<RigidBody*>& bodies);
    // The same list written into contacts (emptied first), so that a caller stepping many times can
    // keep one buffer instead of allocating a new list every step.
    void generateContacts(std::vector<RigidBody*>& bodies, std::vector<Contact>& contacts);
    // Whether generateContacts would find ball, were it awake, past a cushion, and whether it would
    // find the two balls touching: the same tests, for a caller that watches a few balls step by step.
    bool touchesCushion(const RigidBody& ball) const;
    static bool touching(const RigidBody& a, const RigidBody& b);

private:
    void rebuildAllNeighbors(std::vector<RigidBody*>& bodies);
    void rebuildNeighborsNearMoved(std::vector<RigidBody*>& bodies);
    void rememberPositions(const std::vector<RigidBody*>& bodies);
    void markNeighbors(const RigidBody& body, const std::vector<RigidBody*>& bodies);

    // The bodies and their positions when the neighbour lists were last brought up to date.
    std::vector<RigidBody*> listedBodies;
    std::vector<Vector> listedPositions;
    std::vector<char> needsRebuild; // scratch, per body: its list may have changed
    // More balls moved than this, and every list is built afresh at once.
    static constexpr std::size_t MOST_MOVED_REBUILT_ONE_BY_ONE = 2;
    bool pocketedCushions = false;
};
