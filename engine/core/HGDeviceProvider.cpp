/*
 * Holds the one process-wide provider pointer that Set replaces and Get returns.
 */
#include "engine/core/HGDeviceProvider.h"

namespace {
HGDeviceProvider* g_pProvider = nullptr;
}

void HGDeviceProvider::Set(HGDeviceProvider* provider) {
    g_pProvider = provider;
}

HGDeviceProvider* HGDeviceProvider::Get() {
    return g_pProvider;
}
