# Sound.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(zandoriks_engine PRIVATE PkgConfig::SDL2_MIXER)
# ALSA's own diagnostics are kept quiet; a machine without a sound card gets one clear line.
pkg_check_modules(ALSA REQUIRED IMPORTED_TARGET alsa)
target_link_libraries(zandoriks_engine PRIVATE PkgConfig::ALSA)
