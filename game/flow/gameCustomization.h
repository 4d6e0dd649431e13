#pragma once

// Installs the game's hooks of the shared service layer (languages and text table, sounds,
// the saved language at start-up, install rewards, the busy indicator, alerts and the
// foreground check of the notices). Safe to call again.
void installGameCustomization();

// Adds an install reward to the jewels (never below zero) and saves the progress at once.
void grantInstallReward(long long amount);
