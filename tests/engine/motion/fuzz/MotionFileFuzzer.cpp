// Fuzzes the motion file reader: the input is the text of a motion file read for a model
// with three frames.
#include "engine/motion/HGMotionFile.h"
#include "platform/classlib/CMemFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    static const std::vector<HGNameKey> frames = {HGNameKey("Hip"), HGNameKey("Head"),
                                                  HGNameKey("Arm")};
    CMemFile file;
    file.Write(data, static_cast<UINT>(size));
    file.SeekToBegin();
    HGMotionMap motions;
    std::vector<CString> problems;
    ReadMotionLines(&file, "fuzz.mot", frames, motions, &problems);
    for (const auto& [name, motion] : motions) {
        motion.GetTotalLength();
        for (const HGAttachmentBlock& block : motion.m_vecAttachmentBlocks)
            block.GetLine(3);
    }
    return 0;
}
