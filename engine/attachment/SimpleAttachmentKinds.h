// Registers the factories of the mesh, message, sound, camera-controller, position-note and
// property-set kinds with the attachment registry.
#pragma once

void RegisterSimpleAttachmentKinds();
