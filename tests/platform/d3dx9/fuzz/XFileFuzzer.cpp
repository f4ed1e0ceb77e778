// Feeds arbitrary bytes to the .x reader: it must answer with data or an error, never crash.
#include "platform/d3dx9/XFileReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XFileData out;
    std::string error;
    ReadXFile(data, size, out, error);
    return 0;
}
