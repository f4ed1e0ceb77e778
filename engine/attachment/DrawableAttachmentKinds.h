// Registers the factories of the sprite, billboard, number, clipper, light, shadow and sun kinds
// with the attachment registry.
#pragma once

void RegisterDrawableAttachmentKinds();
