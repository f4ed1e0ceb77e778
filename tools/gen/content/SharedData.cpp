#include "tools/gen/content/GameData.h"

#include <string>

void BuildSharedData(GenDataSet& set) {
    // The blob shadow is drawn by multiplying: white leaves the ground as it is.
    GenImage shadow(64, 64, 0xFFFFFFFF);
    PaintRadial(shadow, 32, 32, 30, 0xFF505050, 0xFFFFFFFF);
    set.Texture("dat\\Fighter\\Kyotsu\\shadow.dds", shadow);

    // Lens-flare elements, drawn additively (black adds nothing): cell 0 is an empty square,
    // cell 1 the element. The element of sun_1 is the sun itself, over 74 pixels across.
    struct Element {
        uint32_t colour;
        float radius, hole;
    };
    const Element elements[6] = {
        {0xFFFFA040, 60, 48}, {0xFFFFFFD0, 60, 0},  {0xFF80C0FF, 56, 0},
        {0xFF60FF90, 24, 0},  {0xFFFFE070, 40, 30}, {0xFFA080FF, 62, 54},
    };
    const std::vector<GenCell> cells = {{0, 0, 128, 128}, {128, 0, 256, 128}};
    for (int i = 0; i < 6; ++i) {
        GenImage sun(256, 128, 0xFF000000);
        PaintRadial(sun, 192, 64, elements[i].radius, elements[i].colour, 0xFF000000);
        if (elements[i].hole > 0)
            FillDisc(sun, 192, 64, elements[i].hole, 0xFF000000);
        set.Texture("dat\\Landscape\\Kyotsu\\sun\\sun_" + std::to_string(i) + ".bmp", sun, cells);
    }
    // The occlusion test square: pure red, drawn through its one-texel cell 0.
    set.Texture("dat\\Landscape\\Kyotsu\\sun\\suntest.bmp", GenImage(4, 4, 0xFFFF0000),
                {{0, 0, 1, 1}});

    // The menus: a tick for a cursor step, a rising pair for a choice, a falling one for a
    // cancel.
    set.Sound("wav\\cursormov.wav", GenTone(22050, 1320, 0.05f, 0.3f, GenWaveShape::Square));
    const auto pair = [](float first, float second) {
        return GenMelody(22050, {{first, 1}, {second, 2}}, 0.05f, 0.3f, GenWaveShape::Square);
    };
    set.Sound("wav\\decide.wav", pair(880, 1320));
    set.Sound("wav\\cancel.wav", pair(660, 440));
}
