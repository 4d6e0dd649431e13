#pragma once

#include <string>

// Installs the game's hooks of the shared service layer (languages and text table, sounds,
// the saved language at start-up, install rewards, the busy indicator, alerts and the
// foreground check of the notices). Safe to call again.
void installGameCustomization();

// Adds the install reward of `appId` to the jewels (never below zero) unless the progress
// already holds it, and saves the progress at once.
void grantInstallReward(const std::string& appId, long long amount);
