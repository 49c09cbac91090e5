#pragma once

namespace GEngine {

// One unit of work for a CThreadPool worker.
class CRunObject {
public:
    virtual ~CRunObject() = default;
    // Does the work on the worker that received the object.
    virtual void Run() = 0;
    // True when the pool deletes the object after Run (and when it discards it at
    // shut-down); false when an owner keeps it and may hand it over again.
    virtual bool AutoDelete() = 0;
};

} // namespace GEngine
