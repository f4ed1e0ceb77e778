// Sounds synthesised from their descriptions: a tone, a noise burst, a melody of notes, or a
// mix of several of them.
#pragma once

#include "tools/check/SoundLevels.h"
#include "tools/gen/GenSound.h"
#include "tools/gen/source/SourceDocument.h"

// The sound of a description, mastered to the level of its class; an effect's description may
// say how far it stands out of the mix ("level": "loud", "normal", the default, or "soft").
GenSound ReadSound(const toml::node& description, SoundClass soundClass);

// The notes of a melody: blank-separated tokens, each a note name ("A4", "C#5", "Bb3"; A4 is
// 440 Hz), a frequency in Hz ("1320"), "rest", or the name of a phrase (its notes in turn),
// optionally followed by ":" and the length in beats (1 when left out; not after a phrase).
std::vector<GenNote> ReadNotes(const toml::node& notes, const toml::table* phrases);
