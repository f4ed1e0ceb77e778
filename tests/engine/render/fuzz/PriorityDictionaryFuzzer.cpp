// Fuzzes the priority dictionary: the input is dat\PriorityDictionary.txt, loaded through the
// file layer and looked up by the names the game uses, with and without offsets.
#include "engine/render/HGPriorityDictionary.h"
#include "tests/fuzz/FuzzFolder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    EnterFuzzFolder();
    WriteFuzzFile("dat/PriorityDictionary.txt", data, size);
    HGPriorityDictionary::Load("dat\\PriorityDictionary.txt");
    for (const char* name :
         {"PR_NORMAL", "PR_NORMAL +2", "PR_ALPHA -1", "", "PR_SKYBOX 99999999999"})
        HGPriorityDictionary::Lookup(name);
    return 0;
}
