#pragma once

#include <string_view>

#include "tools/assetgen/art/FrameDrawing.h"

namespace assetgen::art {

// The frames of the game's sheet, by theme. Each adds its frames to `out`.
void addUiFrames(FrameList& out);
void addButtonFrames(FrameList& out);
void addItemFrames(FrameList& out);
void addEffectFrames(FrameList& out);
void addShapeFrames(FrameList& out);
void addVehicleSkins(FrameList& out);
void addCreatureSkins(FrameList& out);
void addObjectSkins(FrameList& out);
void addWearSkins(FrameList& out);
void addFoodSkins(FrameList& out);
void addToolSkins(FrameList& out);

// Every frame of "image/img_game.plist", in a stable order.
const FrameList& gameFrames();
// The frame of that name, or null.
const FrameDrawing* findFrame(std::string_view name);

}  // namespace assetgen::art
