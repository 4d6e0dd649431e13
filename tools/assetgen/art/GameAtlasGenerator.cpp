// Writes the game's sprite sheet "image/img_game.plist" and a contact sheet for review.
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/AtlasWriter.h"
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {
namespace {

bool generateGameAtlas(const Context& ctx) {
    const auto review = ctx.outDir.parent_path() / "review" / "atlas_contact_sheet.png";
    return writeAtlas(gameFrames(), ctx.outDir / "image", "img_game", review);
}

const GeneratorRegistrar registrar("art-atlas", generateGameAtlas);

}  // namespace
}  // namespace assetgen::art
