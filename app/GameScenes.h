// The scenes the program makes: each scene class registers its factory under its kind of the
// chain, so that every scene can make its successor by kind alone.
#pragma once

// Registers the scene class of every kind of the chain.
void RegisterGameScenes();
