// The values the description files share: colours, vectors, rectangles, turns in degrees and
// the names of the game's files. Each reader gives a SourceError at a value it cannot take.
#pragma once

#include "platform/d3dx9/D3DXMath.h"
#include "tools/gen/GenImage.h"
#include "tools/gen/source/SourceDocument.h"

#include <string>

// A colour as a pixel 0xAARRGGBB: "#RRGGBB" (opaque), "#AARRGGBB", or a list of three or four
// numbers 0 to 1 (red, green, blue and alpha, 1 when left out).
uint32_t ToPixel(const toml::node& value);
// The same colour as four numbers 0 to 1.
D3DCOLORVALUE ToColourValue(const toml::node& value);
// Two or three numbers (z 0 when left out).
D3DXVECTOR3 ToVector(const toml::node& value);
// Left, top, right and bottom in texels.
GenCell ToRect(const toml::node& value);
// Three angles in degrees about x, y and z, as a rotation: about z first, then x, then y.
D3DXQUATERNION ToTurn(const toml::node& value);

// A scale: one number for all three axes, or [x, y, z].
D3DXVECTOR3 ToScale(const toml::node& value);

// Scale, then turn, then move; each part left out does nothing.
D3DXMATRIX PlaceMatrix(SourceTable& table, const char* move, const char* turn, const char* scale);

// The game path of a file a description names: names beginning with "dat/" or "wav/" (or
// "\") are taken from the game's folder, any other name from the folder of the description
// (`folder`, as "dat\Title"). Written with backslashes, as the game names its files.
std::string GamePath(const std::string& folder, const std::string& name);

// A number as the block lines and the generator write it, with up to seven digits.
std::string FormatNumber(double value);
// Degrees as radians.
double Radians(double degrees);
