// The scenes the program makes: each scene class registers its factory under its kind of the
// chain, so that every scene can make its successor by kind alone.
#pragma once

// Registers every scene class the program has. Kinds without a class stay unregistered; the
// scenes that lead to them stand in another successor meanwhile.
void RegisterGameScenes();
