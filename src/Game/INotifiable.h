#pragma once

#include "Game/ISubject.h"

// An observer: told of every change of a subject it is subscribed to. The notification carries no
// value; the observer checks the subject's type and reads the subject.
class INotifiable {
public:
    virtual ~INotifiable() = default;
    virtual void processNotification(ISubject* subject) = 0;
};
