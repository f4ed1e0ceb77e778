// The stages' music and ambience as the build made them, read by the game's wave reader: loops
// of a fitting length that go round without a click, loud enough and never clipped, the
// ambience under the music, each stage's its own.
#include "engine/sound/HGWaveReader.h"
#include "stage/StageScenery.h"
#include "tests/support/GameFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Wave {
    uint32_t rate = 0;
    std::vector<int16_t> samples;

    double Seconds() const { return double(samples.size()) / rate; }
    double Rms() const {
        double sum = 0;
        for (int16_t s : samples)
            sum += double(s) * s;
        return std::sqrt(sum / double(samples.size())) / 32767;
    }
    int Peak() const {
        int peak = 0;
        for (int16_t s : samples)
            peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
};

Wave Read(const CString& path) {
    Wave wave;
    HGWaveReader reader;
    EXPECT_EQ(reader.Open(path.c_str(), nullptr, WAVEFILE_READ), S_OK) << path;
    const WAVEFORMATEX* format = reader.GetFormat();
    if (!format)
        return wave;
    EXPECT_EQ(format->nChannels, 1) << path;
    EXPECT_EQ(format->wBitsPerSample, 16) << path;
    wave.rate = format->nSamplesPerSec;
    wave.samples.resize(reader.GetSize() / 2);
    DWORD read = 0;
    EXPECT_EQ(reader.Read(reinterpret_cast<BYTE*>(wave.samples.data()), reader.GetSize(), &read),
              S_OK);
    wave.samples.resize(read / 2);
    return wave;
}

} // namespace

TEST(StageSoundTest, MusicAndAmbienceLoopCleanlyAtTheirLevels) {
    GameFolder game(HG_GAME_DIR);
    std::vector<Wave> music;
    for (int id = 0; id < STAGE_COUNT; ++id) {
        const StageScenery& stage = GetStageScenery(StageId(id));
        SCOPED_TRACE(stage.word);
        const Wave bgm = Read(stage.MusicFile()), amm = Read(stage.AmbienceFile());
        ASSERT_FALSE(bgm.samples.empty() || amm.samples.empty());
        EXPECT_GT(bgm.Seconds(), 15);
        EXPECT_LT(bgm.Seconds(), 60);
        EXPECT_GT(amm.Seconds(), 5);
        EXPECT_LT(amm.Seconds(), 30);
        for (const Wave* wave : {&bgm, &amm}) {
            // Never at full scale, and round the loop's seam near silence, so it does not click.
            EXPECT_LT(wave->Peak(), 32000);
            EXPECT_LT(std::abs(int(wave->samples.front())), 1000);
            EXPECT_LT(std::abs(int(wave->samples.back())), 1000);
        }
        // Music between -26 and -12 dB of full scale; the ambience well under it.
        EXPECT_GT(bgm.Rms(), 0.05);
        EXPECT_LT(bgm.Rms(), 0.25);
        EXPECT_GT(amm.Rms(), 0.01);
        EXPECT_LT(amm.Rms(), bgm.Rms() * 0.8);
        for (const Wave& other : music)
            EXPECT_NE(other.samples, bgm.samples);
        music.push_back(bgm);
    }
}
