/*
 * Parses motion text into a model's motion map, line by line. ReadMotionFile opens the file
 * through the file layer and, when its size is within the text limit, passes it to
 * ReadMotionLines, which runs one MotionFileReader. The reader looks for "Motion" lines and reads
 * the name and blend frames. ReadBody then hands each keyword line to flag setting, ReadKeyFrame
 * or ReadAttachment until "EndMotion". All reader methods share one line counter, so problems cite
 * the line just read or a section's first line. When the file ends early, each level reports and
 * returns false up the chain, which ends the whole read.
 */
#include "engine/motion/HGMotionFile.h"

#include "engine/core/HGFile.h"
#include "platform/classlib/CArchive.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>

namespace K = HGMotionKeyword;

namespace {

// atoi, but saturating where atoi's result is undefined.
int32_t ToInt(const char* text) {
    // strtoll stops at the first character that is not a digit, so "12abc" gives 12 and text with
    // no number gives 0, as with atoi. Values beyond long long saturate in strtoll, and the rest
    // are clamped here.
    const long long value = std::strtoll(text, nullptr, 10);
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// The white-space separated words of a line.
std::vector<CString> Words(const CString& line) {
    std::vector<CString> words;
    size_t at = 0;
    // Each pass skips leading white space, then takes the run up to the next white space. A tail
    // of only white space leaves at equal to start, so no empty word is added.
    while (at < line.size()) {
        while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        const size_t start = at;
        while (at < line.size() && !std::isspace(static_cast<unsigned char>(line[at])))
            ++at;
        if (at > start)
            words.push_back(line.substr(start, at - start));
    }
    return words;
}

class MotionFileReader {
public:
    MotionFileReader(CFile* file, const CString& fileName,
                     const std::vector<HGNameKey>& modelFrames, std::vector<CString>* problems)
        : m_Archive(file, CArchive::load, 4096), m_strFileName(fileName),
          m_ModelFrames(modelFrames), m_pProblems(problems) {}

    void Read(HGMotionMap& motions) {
        CString line;
        // A line that is not exactly "Motion" is skipped, so text between motions, or after a
        // motion that ended properly, is ignored.
        while (NextLine(line)) {
            if (line != K::MOTION)
                continue;
            // NextLine has already counted the "Motion" line, so start is its number, and this
            // motion's problems cite it.
            const int start = m_nLine;
            CString name, blend;
            if (!NextLine(name)) {
                Problem(start, "the file ends after \"Motion\"");
                return;
            }
            const bool haveBlend = NextLine(blend);
            // operator[] reuses an existing entry of the same name, so a repeated name adds more
            // key frames and blocks to it. m_dwLoop is reset because it starts at 1, and only a
            // "Loop" line should set it.
            HGMotionData& motion = motions[name];
            motion.m_dwLoop = 0;
            // This runs even when the blend line is missing. blend is then empty and reads as 0,
            // which is in range, so only the end-of-file problem is reported.
            motion.m_nBlendFrames = Count(blend.c_str(), 0, "blend frames");
            if (!haveBlend) {
                Problem(start, "the file ends before the blend frames of motion \"" + name + "\"");
                return;
            }
            // When a key frame or attachment is cut off, it reports its own problem first and this
            // one follows, so one truncation yields two problem lines.
            if (!ReadBody(motion)) {
                Problem(start, "the file ends inside motion \"" + name + "\" (no \"EndMotion\")");
                return;
            }
        }
    }

private:
    // The next line; a UTF-8 byte order mark an editor put before the first is no part of it.
    bool NextLine(CString& line) {
        if (!m_Archive.ReadString(line))
            return false;
        // m_nLine counts the lines read, so after this it is the 1-based number of the line just
        // returned. The mark is looked for only while the counter was 0.
        if (m_nLine++ == 0 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        return true;
    }

    void Problem(int line, const CString& what) {
        CString text;
        text.Format("%s(%d): %s", m_strFileName.c_str(), line, what.c_str());
        if (m_pProblems)
            m_pProblems->push_back(text);
        else
            std::fprintf(stderr, "%s\n", text.c_str());
    }

    // An integer read as atoi reads it, clamped to lowest..MAX_FRAMES.
    int32_t Count(const char* text, int32_t lowest, const char* what) {
        const int32_t value = ToInt(text);
        // Example: "-5" as a KeyFrameLength, with lowest 1, gives kept 1 and the problem
        // "KeyFrameLength -5 out of range; 1 used". "2000000" gives MAX_FRAMES.
        const int32_t kept = std::clamp(value, lowest, HGMotionData::MAX_FRAMES);
        if (kept != value) {
            CString message;
            message.Format("%s %d out of range; %d used", what, value, kept);
            Problem(m_nLine, message);
        }
        return kept;
    }

    // Reads the line's numbers into the floats; missing ones read as 0.
    void Numbers(const std::vector<CString>& words, size_t first, float* const* targets,
                 size_t count, const CString& what) {
        // At both call sites first is 0, or 1 with a non-empty word list, so this subtraction does
        // not wrap.
        const size_t given = words.size() - first;
        if (given != count) {
            CString message;
            message.Format("%s has %zu numbers, %zu expected", what.c_str(), given, count);
            Problem(m_nLine, message);
        }
        // Numbers past count are ignored. A word that is not a number reads as 0 through strtof.
        for (size_t i = 0; i < count; ++i)
            *targets[i] =
                first + i < words.size() ? std::strtof(words[first + i].c_str(), nullptr) : 0.0f;
    }

    // The body after the blend frames; false when the file ends before "EndMotion".
    bool ReadBody(HGMotionData& motion) {
        CString line;
        while (NextLine(line)) {
            // Keywords must match the whole line exactly. A keyword followed by a trailing space
            // falls to the render-state branch, matches no RSC name there, and is ignored.
            if (line == K::END_MOTION)
                return true;
            if (line == K::LOOP) {
                motion.m_dwLoop = 1;
            } else if (line == K::ENABLE_MATERIAL_CONTROL) {
                motion.m_dwEnableMaterialControl = 1;
            } else if (line == K::KEY_FRAME) {
                if (!ReadKeyFrame(motion))
                    return false;
            } else if (line == K::ATTACHMENT) {
                if (!ReadAttachment(motion))
                    return false;
            } else {
                // The RSC table is ordered by HGRenderStateClass value, so the matching index is
                // the class stored. A later RSC line overwrites an earlier one.
                for (int32_t value = 0; value < int32_t(std::size(K::RSC)); ++value)
                    if (line == K::RSC[value])
                        motion.m_nRSCClass = value;
            }
        }
        return false;
    }

    bool ReadKeyFrame(HGMotionData& motion) {
        const int start = m_nLine;
        // The key frame is added before its contents are read, so it stays in the motion even when
        // the file ends inside it. Seeding every model frame gives unnamed frames their rest
        // transform, and frame lines for names the model lacks find no entry.
        HGKeyFrame& key = motion.m_vecKeyFrames.emplace_back();
        for (const HGNameKey& frame : m_ModelFrames)
            key.SetFrameTransform(frame);
        CString line;
        if (!NextLine(line)) {
            Problem(start, "the file ends inside a key frame (no \"EndKeyFrame\")");
            return false;
        }
        // sizeof counts the terminating zero, so skipped is 15. The number is read from index 15
        // on, and the keyword text itself is never checked. Example: "KeyFrameLength 30" reads
        // "30", while a shorter line leaves m_nKeyFrameLength as constructed.
        const int skipped = int(sizeof(K::KEY_FRAME_LENGTH)) - 1;
        if (line.GetLength() < skipped)
            Problem(m_nLine, "KeyFrameLength line shorter than 15 characters; length 1 used");
        else
            key.m_nKeyFrameLength = Count(line.c_str() + skipped, 1, "KeyFrameLength");

        while (NextLine(line)) {
            if (line == K::END_KEY_FRAME)
                return true;
            if (line == K::MATERIAL) {
                // A "Material" keyword on the last line breaks out of the loop to the end-of-file
                // problem below.
                if (!NextLine(line))
                    break;
                D3DMATERIAL9& m = key.m_Material;
                // The 14 targets are in the order the numbers appear on the line. The ambient,
                // specular and emissive alpha values are not read.
                float* const targets[] = {
                    &m.Diffuse.r,  &m.Diffuse.g,  &m.Diffuse.b,  &m.Diffuse.a,  &m.Ambient.r,
                    &m.Ambient.g,  &m.Ambient.b,  &m.Specular.r, &m.Specular.g, &m.Specular.b,
                    &m.Emissive.r, &m.Emissive.g, &m.Emissive.b, &m.Power};
                Numbers(Words(line), 0, targets, std::size(targets), "Material line");
                continue;
            }
            const std::vector<CString> words = Words(line);
            if (words.empty())
                continue;
            // A line whose first word names no seeded frame, including an unknown keyword, is
            // skipped without a problem.
            const auto entry = key.m_mapFrames.find(HGNameKey(words[0]));
            if (entry == key.m_mapFrames.end())
                continue;
            HGFrameKey& f = entry->second;
            float* const targets[] = {&f.m_vScale.x,      &f.m_vScale.y,       &f.m_vScale.z,
                                      &f.m_qRotation.x,   &f.m_qRotation.y,    &f.m_qRotation.z,
                                      &f.m_qRotation.w,   &f.m_vTranslation.x, &f.m_vTranslation.y,
                                      &f.m_vTranslation.z};
            Numbers(words, 1, targets, std::size(targets), "frame \"" + words[0] + "\"");
        }
        Problem(start, "the file ends inside a key frame (no \"EndKeyFrame\")");
        return false;
    }

    bool ReadAttachment(HGMotionData& motion) {
        const int start = m_nLine;
        HGAttachmentBlock& block = motion.m_vecAttachmentBlocks.emplace_back();
        CString line;
        while (NextLine(line)) {
            if (line == K::END_ATTACHMENT)
                return true;
            // Find gives -1 when there is no "$", and then the whole line is kept. Empty lines are
            // kept too, so they still count as block lines.
            const int dollar = line.Find('$');
            block.m_vecLines.push_back(dollar < 0 ? line : line.Mid(dollar + 1));
        }
        Problem(start, "the file ends inside an attachment (no \"EndAttachment\")");
        return false;
    }

    // The reader keeps references to the caller's file name and frame list. It is made as a
    // temporary inside ReadMotionLines, so it never outlives them.
    CArchive m_Archive;
    const CString& m_strFileName;
    const std::vector<HGNameKey>& m_ModelFrames;
    std::vector<CString>* m_pProblems;
    // The number of lines read so far, which is also the 1-based number of the last line read.
    int m_nLine = 0;
};

} // namespace

void ReadMotionLines(CFile* file, const CString& fileName,
                     const std::vector<HGNameKey>& modelFrames, HGMotionMap& motions,
                     std::vector<CString>* problems) {
    MotionFileReader(file, fileName, modelFrames, problems).Read(motions);
}

bool ReadMotionFile(const CString& fileName, const std::vector<HGNameKey>& modelFrames,
                    HGMotionMap& motions, std::vector<CString>* problems) {
    // The unique_ptr owns the file object and deletes it on every return path.
    const std::unique_ptr<CFile> file(HGFile::CreateFileObject(fileName));
    if (!file)
        return false;
    // An oversized file still counts as opened: true is returned and motions is left unchanged.
    if (HGFile::IsWithinLimit(*file, HGFile::MAX_TEXT_SIZE))
        ReadMotionLines(file.get(), fileName, modelFrames, motions, problems);
    return true;
}
