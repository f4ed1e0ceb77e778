/*
 * Keeps one replaceable maker in a function-local static. CreateDirect3D calls the maker when one
 * is set, and Direct3DCreate9 otherwise.
 */
#include "d3dapp/Direct3DCreator.h"

namespace {

Direct3DCreator& Creator() {
    static Direct3DCreator creator;
    return creator;
}

} // namespace

void SetDirect3DCreator(Direct3DCreator creator) {
    Creator() = std::move(creator);
}

IDirect3D9* CreateDirect3D(UINT sdkVersion) {
    return Creator() ? Creator()(sdkVersion) : Direct3DCreate9(sdkVersion);
}
