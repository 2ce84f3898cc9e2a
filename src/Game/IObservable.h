#pragma once

#include <vector>

#include "Game/INotifiable.h"
#include "Game/ISubject.h"

// A subject with an ordered list of subscribers, notified synchronously in subscription order.
class IObservable : public ISubject {
public:
    Type getType() override { return State; }

    // No check for duplicates: an observer subscribed twice is notified twice.
    void subscribe(INotifiable* observer);
    // Removes every subscription of the observer.
    void unSubscribe(INotifiable* observer);
    void notifySubscribers();

private:
    std::vector<INotifiable*> observers; // not owned
};
