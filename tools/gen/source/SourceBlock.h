// Attachment blocks from their descriptions: the kind and its fields by name, each written on
// the line the kind reads it from (engine/attachment/AttachmentKinds.h), in the form the kind
// reads: degrees become radians, lists become words, files become game paths, cell names
// become cell numbers. Fields left out get the kind's fallback text.
#pragma once

#include "engine/motion/HGAttachmentBlock.h"
#include "tools/gen/source/SourceDocument.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// What blocks may refer to besides their own fields.
struct SourceBlockContext {
    std::string folder; // the game folder of the description, as "dat\Title"
    // The frames of the model whose motion holds the block.
    const std::set<std::string>* frames = nullptr;
    // The cell names of the textures the sources paint, by lower-case game path.
    const std::map<std::string, std::vector<std::string>>* cells = nullptr;
};

HGAttachmentBlock ReadAttachment(const toml::node& description, const SourceBlockContext& context);
