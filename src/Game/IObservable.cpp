#include "Game/IObservable.h"

#include <algorithm>

void IObservable::subscribe(INotifiable* observer) {
    observers.push_back(observer);
}

void IObservable::unSubscribe(INotifiable* observer) {
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void IObservable::notifySubscribers() {
    // An observer may change the state while it is notified; the nested change runs a whole pass of
    // its own. Indexing (rather than iterators) keeps each pass well defined.
    for (std::size_t i = 0; i < observers.size(); ++i)
        observers[i]->processNotification(this);
}
