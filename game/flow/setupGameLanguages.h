#pragma once

// Offers the game's ten languages and registers its text table with the localization
// manager; the language itself is chosen afterwards (GameManager::selectUserLanguage).
void setupGameLanguages();
