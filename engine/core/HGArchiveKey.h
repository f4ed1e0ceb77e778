// The key of the game's .pak archives. The application makes it HGFile::s_strKey at start-up,
// before any data file is opened, and the archive packer scrambles with it.
#pragma once

inline constexpr char HG_ARCHIVE_KEY[] = "MXvqZjxTWxvboSRtMhdAwVtRMf";
static_assert(sizeof(HG_ARCHIVE_KEY) == 27, "the archive key has 26 letters");
