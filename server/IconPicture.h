#pragma once

#include <string>

// A small PNG icon for a promoted app: a colour disc on a lighter square, its colours drawn
// from the package id, so every app keeps one recognisable picture.
std::string makeIconPicture(const std::string& packageId, int size = 96);
