/*
 * Gathers the frames of all themes into one list, built on the first gameFrames call and kept for
 * the rest of the run, so pointers from findFrame stay valid. If a name repeats, the first one
 * added wins.
 */
#include "tools/assetgen/art/FrameCatalog.h"

namespace assetgen::art {

const FrameList& gameFrames() {
    static const FrameList all = [] {
        FrameList frames;
        addUiFrames(frames);
        addButtonFrames(frames);
        addItemFrames(frames);
        addEffectFrames(frames);
        addShapeFrames(frames);
        addVehicleSkins(frames);
        addCreatureSkins(frames);
        addObjectSkins(frames);
        addWearSkins(frames);
        addFoodSkins(frames);
        addToolSkins(frames);
        return frames;
    }();
    return all;
}

const FrameDrawing* findFrame(std::string_view name) {
    for (const auto& frame : gameFrames()) {
        if (frame.name == name) return &frame;
    }
    return nullptr;
}

}  // namespace assetgen::art
