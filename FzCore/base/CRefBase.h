#pragma once

namespace GEngine {

// Intrusive reference count. Every object starts at 1: the creator holds the first
// reference and gives it back with release().
class CRefBase {
public:
    CRefBase() = default;
    CRefBase(const CRefBase&) : nRef(1) {}
    CRefBase& operator=(const CRefBase&) { return *this; }
    virtual ~CRefBase() = default;

    virtual int ref();
    virtual void release();

    int getRefCount() const { return nRef; }

protected:
    int nRef = 1;
};

} // namespace GEngine
