// Reference counting for the interface objects that count for themselves: AddRef returns the
// new count, Release returns it too and deletes at zero; a Release too many does nothing.
#pragma once

#include "platform/win32/WinTypes.h"

template <class Interface>
class RefCounted : public Interface {
public:
    ULONG AddRef() override { return ++m_references; }
    ULONG Release() override {
        if (m_references == 0)
            return 0;
        const ULONG left = --m_references;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    ~RefCounted() override = default;

private:
    ULONG m_references = 1;
};
