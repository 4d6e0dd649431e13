// Writes the game's sprite sheet "image/img_game.plist", and for review a contact sheet and the
// tinted frames in their game colours.
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/art/AtlasWriter.h"
#include "tools/assetgen/art/FrameCatalog.h"
#include "tools/assetgen/art/TintPreview.h"

namespace assetgen::art {
namespace {

bool generateGameAtlas(const Context& ctx) {
    const auto review = ctx.outDir.parent_path() / "review";
    return writeAtlas(gameFrames(), ctx.outDir / "image", "img_game",
                      review / "atlas_contact_sheet.png") &&
           writeTintPreview(review / "tinted_frames.png");
}

const GeneratorRegistrar registrar("art-atlas", generateGameAtlas);

}  // namespace
}  // namespace assetgen::art
