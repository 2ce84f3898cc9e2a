#pragma once

// Something that can be observed. Observers ask its type before they read it.
class ISubject {
public:
    enum Type { State = 0, Event = 1 };
    virtual Type getType() = 0;
};
