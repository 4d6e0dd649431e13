# Sound.
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
target_link_libraries(zandoriks_engine PRIVATE PkgConfig::SDL2_MIXER)
