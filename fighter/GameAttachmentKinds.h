// Registers the factory of every attachment kind the game makes, the hit sphere included, with
// the attachment registry: what the program does at start-up before its first model, and what
// the data tools do to show models as the game shows them.
#pragma once

void RegisterGameAttachmentKinds();
