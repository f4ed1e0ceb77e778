// Registers the factories of the sprite, billboard, number, clipper and light kinds with the
// attachment registry.
#pragma once

void RegisterDrawableAttachmentKinds();
