#pragma once

#include <vector>

#include "Game/GameState.h"
#include "Game/INotifiable.h"

// Every state the game passes through, in order. Subscribed last, it shows what every observer sees.
class StateRecorder : public INotifiable {
public:
    void processNotification(ISubject* subject) override {
        if (subject->getType() == ISubject::State)
            seen.push_back(static_cast<GameState*>(subject)->getCurrentState());
    }
    std::vector<GameState::State> seen;
};
