// The counted reference every object of the stand-in carries: created at one, deleted when
// Release brings it to zero.
#pragma once

#include "platform/win32/WinTypes.h"

template <class Interface>
class DSoundObject : public Interface {
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG refs = --m_refs;
        if (refs == 0)
            delete this;
        return refs;
    }

private:
    ULONG m_refs = 1;
};
